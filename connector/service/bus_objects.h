/*
 * Publishes the shared connector state over D-Bus, with one adaptor class for each kind of object.
 * BridgewayBus owns the plain QObjects that carry the adaptors, and the adaptors hold only a
 * reference back to it, through which they reach the state, the bus and the call hook. Whoever
 * changes the state must call Refresh afterwards, or the exported paths no longer match it. The
 * introspection texts are written by hand and have to be kept in step with the properties and
 * slots they describe.
 */
#pragma once
// The connector's objects on the session bus. /VBIDEConnect is always there; /VBE, its
// /VBE/ActiveVBProject and /CVBConnection only while an environment is connected. Every call
// is served on the thread that runs the event loop, one at a time.

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "tessaline/connector/bus_types.h"
#include "tessaline/connector/dsr_bridgeway.h"

namespace tessaline::connector {

// Ties the exported objects to one ConnectorState, which it reads and never changes. The state
// must outlive it, and so must whatever the call hook captures. The object is exported under its
// paths from construction to destruction, so it has to be destroyed while the connection can still
// be used to withdraw them.
class BridgewayBus {
 public:
  // `on_call` runs at every call and property read (the idle timer of an activated service).
  BridgewayBus(QDBusConnection bus, ConnectorState& state, std::function<void()> on_call);
  ~BridgewayBus();
  // The adaptors refer to this very object, so a copy would own none of them and could not take
  // over its paths.
  BridgewayBus(const BridgewayBus&) = delete;
  BridgewayBus& operator=(const BridgewayBus&) = delete;

  // Exports what the state holds now: the objects of a connected environment appear or go.
  void Refresh();

  // Read-only for the adaptors; changes come from the add-in designer, followed by Refresh.
  const ConnectorState& State() const { return state_; }
  // Guarded needs the connection itself to send an error reply by hand.
  QDBusConnection& Bus() { return bus_; }
  // Const so that the property getters, which are const, can report their reads; an empty hook is
  // allowed and skipped.
  void Called() const {
    if (on_call_) on_call_();
  }

 private:
  // QDBusConnection is a handle, so this copy refers to the same connection as the caller's.
  QDBusConnection bus_;
  ConnectorState& state_;
  std::function<void()> on_call_;
  // Set in the constructor and kept to the end, so clients can ask for the environment even when
  // there is none.
  std::unique_ptr<QObject> vbide_connect_;
  // For this and the next two, null means "not exported"; Refresh relies on that to decide whether
  // to create or remove.
  std::unique_ptr<QObject> vbe_;
  std::unique_ptr<QObject> project_;
  std::unique_ptr<QObject> connection_;
};

// Joins neighbouring string literals at compile time, so the argument must be a literal. It lands
// unescaped in an XML attribute and must not contain a bare quote, ampersand or less-than sign.
#define TESSALINE_DESCRIPTION(text) "<annotation name=\"org.freedesktop.DBus.Description\" value=\"" text "\"/>"

// The entry point for clients: its two properties give the paths from which the other objects are
// reached. With no environment both still answer, with the nothing path instead of an error.
class VBIDEConnectAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.tessaline.Bridgeway.VBIDEConnect")
  Q_CLASSINFO("D-Bus Introspection",
              "<interface name=\"org.tessaline.Bridgeway.VBIDEConnect\">"
              TESSALINE_DESCRIPTION("Creatable by clients: the IDE and its connection, or / when no IDE has loaded the add-in.")
              "<property name=\"vbe\" type=\"o\" access=\"read\">"
              TESSALINE_DESCRIPTION("The IDE object, or / for nothing.")
              "</property>"
              "<property name=\"CVBC\" type=\"o\" access=\"read\">"
              TESSALINE_DESCRIPTION("The connection object created at add-in connection, or / for nothing.")
              "</property>"
              "</interface>")
  Q_PROPERTY(QDBusObjectPath vbe READ vbe)
  Q_PROPERTY(QDBusObjectPath CVBC READ CVBC)

 public:
  // The parent QObject takes ownership, so this must be created with new; the bus object is only
  // referred to.
  VBIDEConnectAdaptor(QObject* object, BridgewayBus& bus) : QDBusAbstractAdaptor(object), bus_(bus) {}
  QDBusObjectPath vbe() const;
  QDBusObjectPath CVBC() const;

 private:
  BridgewayBus& bus_;
};

// Presents the environment by its name and the path of its active project. The getters test the
// state themselves and do not count on the object being withdrawn in time.
class VbeAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.tessaline.Bridgeway.VBE")
  Q_CLASSINFO("D-Bus Introspection",
              "<interface name=\"org.tessaline.Bridgeway.VBE\">"
              "<property name=\"Name\" type=\"s\" access=\"read\"/>"
              "<property name=\"ActiveVBProject\" type=\"o\" access=\"read\">"
              TESSALINE_DESCRIPTION("The active project, or / when no project is open.")
              "</property>"
              "</interface>")
  Q_PROPERTY(QString Name READ Name)
  Q_PROPERTY(QDBusObjectPath ActiveVBProject READ ActiveVBProject)

 public:
  VbeAdaptor(QObject* object, BridgewayBus& bus) : QDBusAbstractAdaptor(object), bus_(bus) {}
  QString Name() const;
  // Gives a path and not the project's data; the client reads the name and file from the object at
  // that path.
  QDBusObjectPath ActiveVBProject() const;

 private:
  BridgewayBus& bus_;
};

// Stands for whichever project is active at the moment of the read, not for the one that was
// active when the object was exported.
class ProjectAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.tessaline.Bridgeway.VBProject")
  Q_CLASSINFO("D-Bus Introspection",
              "<interface name=\"org.tessaline.Bridgeway.VBProject\">"
              "<property name=\"Name\" type=\"s\" access=\"read\"/>"
              "<property name=\"FileName\" type=\"s\" access=\"read\">"
              TESSALINE_DESCRIPTION("The full path of the project file.")
              "</property>"
              "</interface>")
  Q_PROPERTY(QString Name READ Name)
  Q_PROPERTY(QString FileName READ FileName)

 public:
  ProjectAdaptor(QObject* object, BridgewayBus& bus) : QDBusAbstractAdaptor(object), bus_(bus) {}
  QString Name() const;
  QString FileName() const;

 private:
  BridgewayBus& bus_;
};

// Serves the connection's methods as slots. Their last parameter, the QDBusMessage, is filled in
// by QtDBus and is not an argument on the bus, which is why the introspection text leaves it out.
// The slots need it to answer with an error, something the property getters of the other adaptors
// have no means to do.
class CVBConnectionAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.tessaline.Bridgeway.CVBConnection")
  Q_CLASSINFO("D-Bus Introspection",
              "<interface name=\"org.tessaline.Bridgeway.CVBConnection\">"
              "<method name=\"GetVBEName\">"
              TESSALINE_DESCRIPTION("Returns the name of the IDE.")
              "<arg direction=\"out\" type=\"s\"/>"
              "</method>"
              "<method name=\"GetActiveProject\">"
              TESSALINE_DESCRIPTION("Returns the name of the active project.")
              "<arg direction=\"out\" type=\"s\"/>"
              "</method>"
              "<method name=\"GetActiveCodeModule\">"
              TESSALINE_DESCRIPTION("Returns the sources of the active module.")
              "<arg direction=\"out\" type=\"s\"/>"
              "</method>"
              "<method name=\"GetComponents\">"
              TESSALINE_DESCRIPTION("Returns the number of the modules in active project.")
              "<arg direction=\"out\" type=\"i\"/>"
              "</method>"
              "<method name=\"GetComponentName\">"
              "<arg name=\"Item\" direction=\"in\" type=\"i\"/>"
              "<arg direction=\"out\" type=\"s\"/>"
              "</method>"
              "<method name=\"GetComponentCode\">"
              "<arg name=\"Item\" direction=\"in\" type=\"v\"/>"
              "<arg direction=\"out\" type=\"s\"/>"
              "</method>"
              "<method name=\"GetComponentMembers\">"
              "<arg name=\"Item\" direction=\"in\" type=\"v\"/>"
              "<arg direction=\"out\" type=\"a(sii)\"/>"
              "</method>"
              "<method name=\"GetMemberCode\">"
              "<arg name=\"Item\" direction=\"in\" type=\"v\"/>"
              "<arg name=\"member\" direction=\"in\" type=\"(sii)\"/>"
              "<arg direction=\"out\" type=\"s\"/>"
              "</method>"
              "</interface>")

 public:
  CVBConnectionAdaptor(QObject* object, BridgewayBus& bus) : QDBusAbstractAdaptor(object), bus_(bus) {}

 public Q_SLOTS:
  QString GetVBEName(const QDBusMessage& call);
  QString GetActiveProject(const QDBusMessage& call);
  QString GetActiveCodeModule(const QDBusMessage& call);
  int GetComponents(const QDBusMessage& call);
  // Takes a plain integer, so this method selects by position only; the ones below take a variant
  // and accept a name as well.
  QString GetComponentName(int Item, const QDBusMessage& call);
  QString GetComponentCode(const QDBusVariant& Item, const QDBusMessage& call);
  // Travels as a(sii), one string and two integers for each member; the same structure comes back
  // as the argument of GetMemberCode.
  QList<tessaline::connector::BusMember> GetComponentMembers(const QDBusVariant& Item, const QDBusMessage& call);
  QString GetMemberCode(const QDBusVariant& Item, const tessaline::connector::BusMember& member,
                        const QDBusMessage& call);

 private:
  // Runs `serve` on the connection; an error it raises becomes the call's error reply.
  template <typename Serve>
  auto Guarded(const QDBusMessage& call, Serve serve) -> decltype(serve(std::declval<CVBConnection&>()));

  // Outlives the adaptor, because BridgewayBus owns the QObject that is the adaptor's parent.
  BridgewayBus& bus_;
};

}  // namespace tessaline::connector
