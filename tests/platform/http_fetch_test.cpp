// FetchUrl against small HTTP servers on 127.0.0.1 that run in the test's own thread: the fetch's
// local event loop is what drives them, so a passing test also shows that events keep flowing
// while a fetch waits.
#include "tessaline/platform/http_fetch.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTimer>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using tessaline::platform::FetchResult;
using tessaline::platform::FetchUrl;

// What a fetch made before any Qt application object existed (filled in main).
FetchResult g_without_application;

struct Request {
  QByteArray method;
  QByteArray path;
  QList<std::pair<QByteArray, QByteArray>> headers;  // names as sent

  // Gathers the values of a header in the order sent, matching its name in any case. Comparing the
  // result with a one-element list therefore also proves that the header was sent exactly once.
  std::vector<QByteArray> Values(const QByteArray& name) const {
    std::vector<QByteArray> values;
    for (const auto& [key, value] : headers) {
      if (key.compare(name, Qt::CaseInsensitive) == 0) values.push_back(value);
    }
    return values;
  }
};

// Splits at \n and lets trimmed() take off the \r. value() gives an empty array for an index out
// of range, so a malformed first line yields empty fields instead of a crash.
Request ParseRequest(const QByteArray& head) {
  Request request;
  const QList<QByteArray> lines = head.split('\n');
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  request.method = first.value(0);
  request.path = first.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
  }
  return request;
}

// Builds a whole answer whose Content-Length is taken from the body, so packed bodies with NULs
// work too. Each line in extra_headers must bring its own \r\n, or it would run into Content-Type.
QByteArray Answer(int status, const QByteArray& reason, const QByteArray& body,
                  const QByteArray& extra_headers = {}) {
  return "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\n" + extra_headers +
         "Content-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

void Send(QTcpSocket* socket, const QByteArray& answer) {
  socket->write(answer);
  socket->disconnectFromHost();  // after the buffered answer has gone out
}

// Hands every complete request head to `handler`, which answers on the socket (or does not).
class TestServer {
 public:
  using Handler = std::function<void(QTcpSocket*, const Request&)>;

  explicit TestServer(Handler handler) : handler_(std::move(handler)) {
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this]() {
      // One newConnection signal can stand for several waiting connections, so the queue is
      // emptied each time.
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        ++connections_;
        // Each connection collects its own head. The shared pointer keeps it alive in the
        // readyRead lambda after this one has returned.
        auto head = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head]() {
          if (head->endsWith("\r\n\r\n")) {  // already handled; ignore anything further
            socket->readAll();
            return;
          }
          *head += socket->readAll();
          const qsizetype end = head->indexOf("\r\n\r\n");
          // A head may arrive in pieces; without the blank line yet, the next readyRead continues
          // it.
          if (end < 0) return;
          // Cutting right after the blank line makes the endsWith test above true from now on, so
          // the handler runs at most once per connection.
          head->truncate(end + 4);
          requests_.push_back(ParseRequest(*head));
          // The handler gets a reference into requests_, which a later push_back may invalidate.
          // Handlers have to use it before they return and must not store it.
          handler_(socket, requests_.back());
        });
      }
    });
    // Port 0 lets the system pick a free port, which Url() and Port() then report, so tests
    // running side by side do not collide.
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
  }

  std::string Url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
  }
  quint16 Port() const { return server_.serverPort(); }
  // Counts accepted connections, even those that never send a full request head; Requests() holds
  // just the parsed heads.
  int Connections() const { return connections_; }
  const std::vector<Request>& Requests() const { return requests_; }

 private:
  QTcpServer server_;
  Handler handler_;
  int connections_ = 0;
  std::vector<Request> requests_;
};

// Runs the event loop for the given time after a fetch has returned, so that the servers in this
// thread can still notice late connections and hang-ups.
void SpinEvents(std::chrono::milliseconds span) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < span.count()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

const QByteArray kXml = "<?xml version=\"1.0\"?>\n<SOURCES><SOURCE><NAME>Demo</NAME></SOURCE></SOURCES>\n";

TEST(HttpFetchTest, FetchesTheBodyAndAsksForAFreshCopy) {
  TestServer server([](QTcpSocket* socket, const Request&) { Send(socket, Answer(200, "OK", kXml)); });

  const FetchResult result = FetchUrl(server.Url("/providers/list.xml"));

  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body, kXml.toStdString());
  EXPECT_TRUE(result.error.empty());
  ASSERT_EQ(server.Requests().size(), 1u);
  const Request& request = server.Requests().front();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.path, "/providers/list.xml");
  EXPECT_EQ(request.Values("Cache-Control"), std::vector<QByteArray>{"no-cache"});
  // With a date this far back, practically any document counts as modified since, so a cache on
  // the way has no reason to answer 304 without a body.
  EXPECT_EQ(request.Values("If-Modified-Since"), std::vector<QByteArray>{"Sat, 1 Jan 2000 00:00:00 GMT"});
}

TEST(HttpFetchTest, SchemeIsMatchedInAnyCase) {
  TestServer server([](QTcpSocket* socket, const Request&) { Send(socket, Answer(200, "OK", kXml)); });

  const FetchResult upper = FetchUrl(server.Url("/a.xml", "HTTP"));
  const FetchResult mixed = FetchUrl(server.Url("/b.xml", "hTtP"));

  EXPECT_TRUE(upper.ok) << upper.error;
  EXPECT_EQ(upper.body, kXml.toStdString());
  EXPECT_TRUE(mixed.ok) << mixed.error;
  EXPECT_EQ(server.Connections(), 2);
}

TEST(HttpFetchTest, ErrorStatusFails) {
  TestServer server([](QTcpSocket* socket, const Request& request) {
    if (request.path == "/missing.xml") {
      Send(socket, Answer(404, "Not Found", "<html>gone</html>"));
    } else {
      Send(socket, Answer(500, "Internal Server Error", "oops"));
    }
  });

  const FetchResult missing = FetchUrl(server.Url("/missing.xml"));
  const FetchResult broken = FetchUrl(server.Url("/broken.xml"));

  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.status, 404);
  // The server did send a body with the error, but a failed fetch hands out none; the status stays
  // available to tell the failures apart.
  EXPECT_TRUE(missing.body.empty());
  EXPECT_NE(missing.error.find("404"), std::string::npos) << missing.error;
  EXPECT_FALSE(broken.ok);
  EXPECT_EQ(broken.status, 500);
  EXPECT_TRUE(broken.body.empty());
}

TEST(HttpFetchTest, SilentServerTimesOutWhileEventsKeepFlowing) {
  // The sockets are kept but never answered, so the client sees an open, silent connection.
  // QPointer goes null by itself when a socket is deleted, and the list is declared before the
  // server so that the handler's reference stays valid.
  std::vector<QPointer<QTcpSocket>> held;
  TestServer server([&held](QTcpSocket* socket, const Request&) { held.emplace_back(socket); });
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&ticks]() { ++ticks; });
  // The ticker lives in the same thread as the fetch, so it can fire during the call only if
  // FetchUrl runs an event loop.
  ticker.start(20);

  QElapsedTimer clock;
  clock.start();
  const FetchResult result = FetchUrl(server.Url("/slow.xml"), 300ms);
  const qint64 elapsed = clock.elapsed();

  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.body.empty());
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(server.Requests().size(), 1u);
  // The bounds leave slack around the 300 ms deadline: a little below it for timer inaccuracy, far
  // above it for a busy machine.
  EXPECT_GE(elapsed, 280);
  EXPECT_LT(elapsed, 3000);
  // 300 ms hold about 15 ticks of 20 ms; asking for 4 tolerates a slow machine but still fails if
  // the loop stands still.
  EXPECT_GE(ticks, 4) << "the caller's timers stood still during the fetch";
}

TEST(HttpFetchTest, ClosedPortFailsWithAMessage) {
  quint16 port = 0;
  {
    // The probe finds a port that is free and gives it up at the end of the block, so the
    // connection afterwards meets a port where nobody listens.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    port = probe.serverPort();
  }
  const FetchResult result = FetchUrl("http://127.0.0.1:" + std::to_string(port) + "/x.xml", 2s);

  EXPECT_FALSE(result.ok);
  // No HTTP answer came, so there is no status to report and it stays 0.
  EXPECT_EQ(result.status, 0);
  EXPECT_FALSE(result.error.empty());
}

TEST(HttpFetchTest, EndlessAnswerIsCutOffAtTheLimit) {
  // Ends the stream at 256 MiB even if the fetch had no limit, so that a failing test finishes
  // instead of running on.
  constexpr qint64 kSanityStop = qint64{256} * 1024 * 1024;
  qint64 sent = 0;
  TestServer server([&sent](QTcpSocket* socket, const Request&) {
    // Without a Content-Length the client cannot know the size in advance; it has to count what
    // arrives.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nConnection: close\r\n\r\n<ITEMS>");
    const QByteArray chunk(16 * 1024, 'x');
    // Tops up the send buffer to about 64 KiB and returns, because a loop without end would block
    // the event loop that the fetch shares. The chunk is captured by value since the handler has
    // returned by the time later calls run.
    auto pump = [socket, chunk, &sent]() {
      while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 64 * 1024 &&
             sent < kSanityStop) {
        socket->write(chunk);
        sent += chunk.size();
      }
    };
    // Each time some data has left, bytesWritten calls the pump again; the direct call below
    // merely starts the cycle.
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    pump();
  });

  QElapsedTimer clock;
  clock.start();
  const FetchResult result = FetchUrl(server.Url("/endless.xml"), 20s, 64 * 1024);
  const qint64 elapsed = clock.elapsed();

  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.body.empty());
  EXPECT_NE(result.error.find("larger"), std::string::npos) << result.error;
  EXPECT_LT(elapsed, 10000) << "the limit, not the deadline, should have ended the fetch";
  // Gives the server time to go on sending if the connection were still open; without it the check
  // below could pass too early.
  SpinEvents(200ms);
  // The client hung up: the server could push only what the socket buffers hold.
  EXPECT_LT(sent, qint64{32} * 1024 * 1024);
}

TEST(HttpFetchTest, DeclaredOversizeIsRefusedEarly) {
  TestServer server([](QTcpSocket* socket, const Request&) {
    // Just 7 bytes of the declared 1000000 are sent and the connection stays open. Counting could
    // not reach the limit of 1000, so the "larger" error has to come from the Content-Length.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 1000000\r\n\r\n<ITEMS>");
  });

  const FetchResult result = FetchUrl(server.Url("/big.xml"), 5s, 1000);

  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.body.empty());
  EXPECT_NE(result.error.find("larger"), std::string::npos) << result.error;
}

// A few kilobytes that unpack to `unpacked` bytes, in gzip's format.
QByteArray GzipOfZeros(std::size_t unpacked) {
  z_stream stream{};
  // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
  // own.
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
  const std::vector<unsigned char> zeros(1 << 20, 0);
  QByteArray packed;
  std::vector<unsigned char> out(1 << 16);
  // Feeds the zeros in pieces of up to 1 MiB and leaves through the break once the last piece is
  // finished. 64 MiB take 64 rounds; 1000 bytes take one, with Z_FINISH at once. The <= lets a
  // size of 0 through as well, which still yields a valid empty stream.
  for (std::size_t done = 0; done <= unpacked;) {
    const std::size_t piece = std::min(zeros.size(), unpacked - done);
    // zlib's next_in may be declared without const, but deflate just reads from it, so the same
    // zeros serve every round.
    stream.next_in = const_cast<unsigned char*>(zeros.data());
    stream.avail_in = static_cast<uInt>(piece);
    done += piece;
    const int flush = done == unpacked ? Z_FINISH : Z_NO_FLUSH;
    // A completely filled output buffer means that deflate may hold more, so it is called again
    // until some room is left over.
    do {
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      deflate(&stream, flush);
      packed.append(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size() - stream.avail_out));
    } while (stream.avail_out == 0);
    if (flush == Z_FINISH) break;
  }
  deflateEnd(&stream);
  return packed;
}

// The cap counts unpacked bytes: a small answer that unpacks to far more is cut off at the
// limit with a reason that says so, well before the deadline.
TEST(HttpFetchTest, AGzipBombIsCutOffAtTheLimitOnceUnpacked) {
  // Deflate shrinks by at most about 1000 to 1, so the 64 MiB travel as some 65 KB. That is far
  // below the limit of 1 MiB, and a cap on the received bytes alone would not notice it.
  const QByteArray bomb = GzipOfZeros(std::size_t{64} << 20);
  const QByteArray small = GzipOfZeros(1000);
  TestServer server([&](QTcpSocket* socket, const Request& request) {
    Send(socket, Answer(200, "OK", request.path == "/bomb.xml" ? bomb : small, "Content-Encoding: gzip\r\n"));
  });

  QElapsedTimer clock;
  clock.start();
  const FetchResult result = FetchUrl(server.Url("/bomb.xml"), 10s, 1 << 20);
  const qint64 elapsed = clock.elapsed();

  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.body.empty());
  // The limit of 1 << 20 appears in the message as 1048576, and the whole text is compared,
  // including the address.
  EXPECT_EQ(result.error, "the answer is larger than 1048576 bytes once unpacked: " + server.Url("/bomb.xml"));
  EXPECT_LT(elapsed, 5000);
  // Within the limit, a packed answer arrives unpacked.
  const FetchResult fine = FetchUrl(server.Url("/small.xml"), 10s, 1000);
  EXPECT_TRUE(fine.ok) << fine.error;
  EXPECT_EQ(fine.body, std::string(1000, '\0'));
}

// Header lines that never end: the fetch gives up at its deadline, not seconds later.
TEST(HttpFetchTest, EndlessHeaderLinesGiveUpAtTheDeadline) {
  TestServer server([](QTcpSocket* socket, const Request&) {
    // The status line is fine, but the blank line that ends the headers never comes. No body byte
    // arrives, so the body limit cannot end this fetch.
    socket->write("HTTP/1.1 200 OK\r\n");
    const QByteArray line = QByteArray("X-Filler: ") + QByteArray(100, 'y') + "\r\n";
    // The same refill scheme as for the endless body, but without a byte cap: it stops when the
    // client disconnects.
    auto pump = [socket, line]() {
      while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 64 * 1024) {
        socket->write(line);
      }
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    pump();
  });

  QElapsedTimer clock;
  clock.start();
  const FetchResult result = FetchUrl(server.Url("/headers.xml"), 1s);
  const qint64 elapsed = clock.elapsed();

  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("no complete answer within 1000 ms"), std::string::npos) << result.error;
  EXPECT_GE(elapsed, 950);
  EXPECT_LT(elapsed, 2000);
}

// The limit is inclusive: 1000 bytes pass with a limit of 1000. A comparison with >= in the fetch
// would fail here.
TEST(HttpFetchTest, ExactlyTheLimitIsAccepted) {
  const QByteArray body(1000, 'y');
  TestServer server([&body](QTcpSocket* socket, const Request&) { Send(socket, Answer(200, "OK", body)); });

  const FetchResult result = FetchUrl(server.Url("/edge.xml"), 5s, 1000);

  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.body.size(), 1000u);
}

TEST(HttpFetchTest, OtherSchemesAreRefusedWithoutConnecting) {
  TestServer server([](QTcpSocket* socket, const Request&) { Send(socket, Answer(200, "OK", kXml)); });
  QTemporaryFile local;
  ASSERT_TRUE(local.open());
  local.write(kXml);
  local.flush();

  const FetchResult ftp = FetchUrl("ftp://127.0.0.1:" + std::to_string(server.Port()) + "/list.xml");
  const FetchResult file = FetchUrl("file://" + local.fileName().toStdString());
  const FetchResult bare = FetchUrl("127.0.0.1:" + std::to_string(server.Port()) + "/list.xml");
  // Begins with "http" but is another scheme, which catches a check that compares just the prefix.
  const FetchResult look_alike = FetchUrl("httpx://127.0.0.1:" + std::to_string(server.Port()) + "/list.xml");
  // Connections are counted in event handlers, so a connection attempt would go unseen without
  // this wait.
  SpinEvents(100ms);

  for (const FetchResult* result : {&ftp, &file, &bare, &look_alike}) {
    EXPECT_FALSE(result->ok);
    EXPECT_TRUE(result->body.empty());
    EXPECT_FALSE(result->error.empty());
  }
  EXPECT_EQ(server.Connections(), 0);
}

TEST(HttpFetchTest, FollowsARedirectOnLoopback) {
  // The target has to be listening before the origin is set up, because its port is part of the
  // Location header.
  std::unique_ptr<TestServer> target = std::make_unique<TestServer>(
      [](QTcpSocket* socket, const Request&) { Send(socket, Answer(200, "OK", kXml)); });
  const std::string new_home = target->Url("/new/list.xml");
  TestServer origin([&new_home](QTcpSocket* socket, const Request& request) {
    if (request.path == "/old/list.xml") {
      Send(socket, Answer(301, "Moved Permanently", "moved", "Location: " + QByteArray::fromStdString(new_home) + "\r\n"));
    } else if (request.path == "/relative.xml") {
      Send(socket, Answer(302, "Found", "", "Location: /old/list.xml\r\n"));
    } else {
      Send(socket, Answer(404, "Not Found", ""));
    }
  });

  const FetchResult moved = FetchUrl(origin.Url("/old/list.xml"));
  // Two hops: /relative.xml leads to /old/list.xml on the same server, and that leads to the
  // target. With the fetch before it, the origin sees 1 + 2 = 3 requests and the target 2.
  const FetchResult twice = FetchUrl(origin.Url("/relative.xml"));

  EXPECT_TRUE(moved.ok) << moved.error;
  EXPECT_EQ(moved.status, 200);
  EXPECT_EQ(moved.body, kXml.toStdString());
  EXPECT_TRUE(twice.ok) << twice.error;
  EXPECT_EQ(twice.body, kXml.toStdString());
  // Each address is asked once per fetch, without repeats.
  EXPECT_EQ(origin.Requests().size(), 3u);
  ASSERT_EQ(target->Requests().size(), 2u);
  EXPECT_EQ(target->Requests()[0].path, "/new/list.xml");
  // The fresh-copy headers travel with the redirected request too.
  EXPECT_EQ(target->Requests()[0].Values("If-Modified-Since"),
            std::vector<QByteArray>{"Sat, 1 Jan 2000 00:00:00 GMT"});
}

TEST(HttpFetchTest, RedirectsLeavingTheWebOrLoopingFail) {
  TestServer server([](QTcpSocket* socket, const Request& request) {
    if (request.path == "/to-ftp.xml") {
      Send(socket, Answer(302, "Found", "", "Location: ftp://127.0.0.1/list.xml\r\n"));
    } else if (request.path == "/to-file.xml") {
      Send(socket, Answer(302, "Found", "", "Location: file:///etc/passwd\r\n"));
    } else {
      Send(socket, Answer(302, "Found", "", "Location: /loop.xml\r\n"));
    }
  });

  const FetchResult ftp = FetchUrl(server.Url("/to-ftp.xml"), 5s);
  const FetchResult file = FetchUrl(server.Url("/to-file.xml"), 5s);
  // Both refused redirects cost one connection each, hence the 2 checked below. What is added
  // afterwards belongs to the loop.
  const int before_loop = server.Connections();
  const FetchResult loop = FetchUrl(server.Url("/loop.xml"), 5s);

  for (const FetchResult* result : {&ftp, &file, &loop}) {
    EXPECT_FALSE(result->ok);
    EXPECT_TRUE(result->body.empty());
    EXPECT_FALSE(result->error.empty());
  }
  EXPECT_EQ(before_loop, 2);
  // Every answer closes its connection, so connections count the hops. At least 2 show that the
  // redirect was followed, at most 10 that the fetch gave up by itself soon.
  EXPECT_GE(server.Connections() - before_loop, 2);
  EXPECT_LE(server.Connections() - before_loop, 10);
}

// The fetch itself ran in main, since by the time any test starts the application object exists.
TEST(HttpFetchTest, FailsCleanlyWithoutAnApplicationObject) {
  EXPECT_FALSE(g_without_application.ok);
  EXPECT_TRUE(g_without_application.body.empty());
  EXPECT_NE(g_without_application.error.find("application"), std::string::npos) << g_without_application.error;
}

}  // namespace

int main(int argc, char** argv) {
  // Port 9 on loopback: nothing would answer, and nothing may be tried without an application.
  g_without_application = FetchUrl("http://127.0.0.1:9/list.xml", 1s);
  // Has to come after the fetch above and outlive the tests, whose sockets and timers depend on
  // its event handling.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
