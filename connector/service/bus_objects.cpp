/*
 * Carries bus calls to the connector's state and its answers back. Refresh makes the exported
 * objects match the state, and the adaptors look that state up again at each call instead of
 * holding pointers into it. Property reads answer a missing object with the nothing path or an
 * empty string, while the connection's methods run through Guarded, which turns exceptions into
 * D-Bus error replies. Both report to Called before they do their work.
 */
#include "bus_objects.h"

#include <utility>

#include "tessaline/connector/bus_names.h"
#include "tessaline/ide/vb_project.h"

namespace tessaline::connector {

namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// An object path on D-Bus cannot be empty, so "nothing" needs a path of its own.
QDBusObjectPath PathOr(bool present, std::string_view path) {
  return QDBusObjectPath(Q(present ? path : kNothingPath));
}

}  // namespace

BridgewayBus::BridgewayBus(QDBusConnection bus, ConnectorState& state, std::function<void()> on_call)
    : bus_(std::move(bus)), state_(state), on_call_(std::move(on_call)) {
  // The marshalling of the connector's own types has to be known before an object that uses them
  // is exported.
  RegisterBusTypes();
  vbide_connect_ = std::make_unique<QObject>();
  // The adaptor belongs to the QObject given as its parent and is deleted with it, so the bare new
  // does not leak.
  new VBIDEConnectAdaptor(vbide_connect_.get(), *this);
  bus_.registerObject(Q(kVBIDEConnectPath), vbide_connect_.get(), QDBusConnection::ExportAdaptors);
  Refresh();
}

BridgewayBus::~BridgewayBus() {
  // Withdrawn before the members are destroyed, because the adaptors behind these paths refer back
  // to this object. Unregistering a path that is not exported has no effect.
  for (std::string_view path : {kConnectionPath, kActiveProjectPath, kVbePath, kVBIDEConnectPath}) {
    bus_.unregisterObject(Q(path));
  }
}

// Safe to repeat: an object is created only when wanted and absent, and removed only when present
// and unwanted. One that stays exported needs no renewal, since its adaptor reads the current
// state.
void BridgewayBus::Refresh() {
  auto exported = [&](std::unique_ptr<QObject>& object, std::string_view path, bool wanted, auto make_adaptor) {
    if (wanted && !object) {
      object = std::make_unique<QObject>();
      // The adaptor must be attached before registration, as ExportAdaptors publishes the adaptors
      // of the object.
      make_adaptor(object.get());
      bus_.registerObject(Q(path), object.get(), QDBusConnection::ExportAdaptors);
    } else if (!wanted && object) {
      // The path leaves the bus before the object behind it is deleted.
      bus_.unregisterObject(Q(path));
      object.reset();
    }
  };
  const bool connected = state_.ide != nullptr;
  exported(vbe_, kVbePath, connected, [&](QObject* o) { new VbeAdaptor(o, *this); });
  // The test of connected comes first and keeps a null environment from being dereferenced.
  exported(project_, kActiveProjectPath, connected && state_.ide->ActiveVBProject() != nullptr,
           [&](QObject* o) { new ProjectAdaptor(o, *this); });
  exported(connection_, kConnectionPath, state_.connection != nullptr,
           [&](QObject* o) { new CVBConnectionAdaptor(o, *this); });
}

QDBusObjectPath VBIDEConnectAdaptor::vbe() const {
  bus_.Called();
  return PathOr(bus_.State().ide != nullptr, kVbePath);
}

QDBusObjectPath VBIDEConnectAdaptor::CVBC() const {
  bus_.Called();
  return PathOr(bus_.State().connection != nullptr, kConnectionPath);
}

QString VbeAdaptor::Name() const {
  bus_.Called();
  return bus_.State().ide ? Q(bus_.State().ide->Name()) : QString();
}

QDBusObjectPath VbeAdaptor::ActiveVBProject() const {
  bus_.Called();
  return PathOr(bus_.State().ide && bus_.State().ide->ActiveVBProject(), kActiveProjectPath);
}

QString ProjectAdaptor::Name() const {
  bus_.Called();
  // Either a missing environment or a missing project ends as null here, and so as an empty name.
  ide::VBProject* project = bus_.State().ide ? bus_.State().ide->ActiveVBProject() : nullptr;
  return project ? Q(project->Name()) : QString();
}

QString ProjectAdaptor::FileName() const {
  bus_.Called();
  ide::VBProject* project = bus_.State().ide ? bus_.State().ide->ActiveVBProject() : nullptr;
  return project ? Q(project->FileName()) : QString();
}

template <typename Serve>
auto CVBConnectionAdaptor::Guarded(const QDBusMessage& call, Serve serve)
    -> decltype(serve(std::declval<CVBConnection&>())) {
  // Counted before anything can fail, so a call that ends in an error also restarts the idle
  // timer.
  bus_.Called();
  auto fail = [&](const QDBusMessage& reply) {
    // Marking the reply as delayed stops QtDBus from sending the slot's return value; the error
    // sent here is then the only answer.
    call.setDelayedReply(true);
    bus_.Bus().send(reply);
  };
  try {
    // Raised inside the try so that a missing connection is reported the same way as an error of
    // the environment.
    if (!bus_.State().connection) {
      throw ide::IdeError(ide::kObjectNotSet, "Object variable not set: the IDE has disconnected");
    }
    return serve(*bus_.State().connection);
  } catch (const ide::AutomationError& error) {
    fail(ErrorReply(call, error));
  } catch (const ide::IdeError& error) {
    fail(ErrorReply(call, error));
  } catch (const std::exception& error) {
    // Other standard exceptions carry no connector error number, so they go out as the general
    // Failed error with their text.
    fail(call.createErrorReply(QDBusError::Failed, QString::fromStdString(error.what())));
  }
  // Reached only after a failure: an empty string, 0 or an empty list that satisfies the return
  // type and is not sent.
  return {};
}

QString CVBConnectionAdaptor::GetVBEName(const QDBusMessage& call) {
  return Guarded(call, [](CVBConnection& c) { return Q(c.GetVBEName()); });
}

QString CVBConnectionAdaptor::GetActiveProject(const QDBusMessage& call) {
  return Guarded(call, [](CVBConnection& c) { return Q(c.GetActiveProject()); });
}

QString CVBConnectionAdaptor::GetActiveCodeModule(const QDBusMessage& call) {
  return Guarded(call, [](CVBConnection& c) { return Q(c.GetActiveCodeModule()); });
}

int CVBConnectionAdaptor::GetComponents(const QDBusMessage& call) {
  return Guarded(call, [](CVBConnection& c) { return c.GetComponents(); });
}

QString CVBConnectionAdaptor::GetComponentName(int Item, const QDBusMessage& call) {
  return Guarded(call, [&](CVBConnection& c) { return Q(c.GetComponentName(Item)); });
}

QString CVBConnectionAdaptor::GetComponentCode(const QDBusVariant& Item, const QDBusMessage& call) {
  // The variant is converted inside the guarded call, so an exception from the conversion also
  // becomes an error reply.
  return Guarded(call, [&](CVBConnection& c) { return Q(c.GetComponentCode(ItemOfVariant(Item))); });
}

QList<BusMember> CVBConnectionAdaptor::GetComponentMembers(const QDBusVariant& Item, const QDBusMessage& call) {
  return Guarded(call, [&](CVBConnection& c) {
    QList<BusMember> members;
    for (const ide::Member& member : c.GetComponentMembers(ItemOfVariant(Item))) members.push_back(ToBus(member));
    return members;
  });
}

// The client hands a member back by value. Its text is found from the line and type it carries
// together with Item, not from the list of an earlier GetComponentMembers call.
QString CVBConnectionAdaptor::GetMemberCode(const QDBusVariant& Item, const BusMember& member,
                                            const QDBusMessage& call) {
  return Guarded(call, [&](CVBConnection& c) { return Q(c.GetMemberCode(ItemOfVariant(Item), FromBus(member))); });
}

}  // namespace tessaline::connector
