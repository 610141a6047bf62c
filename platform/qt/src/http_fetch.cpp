// HTTP(S) GET through QNetworkAccessManager, made synchronous with a local event loop that ends
// on the answer, the deadline or the size limit, whichever comes first.
#include "tessaline/platform/http_fetch.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>
#include <utility>

namespace tessaline::platform {
namespace {

constexpr int kMaxRedirects = 5;
// How much the reply may hold unread; Qt stops reading the socket beyond this, so a fast server
// cannot outrun the size check.
constexpr qint64 kReadBufferSize = 256 * 1024;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

bool IsWebScheme(const QString& scheme) {
  return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
         scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

FetchResult Failure(std::string error, int status = 0) {
  FetchResult result;
  result.ok = false;
  result.status = status;
  result.error = std::move(error);
  return result;
}

std::string ToStd(const QString& text) { return text.toStdString(); }

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Qt's manager waits for its network thread as it is destroyed (up to five seconds), and that
// thread may still be busy with what a hostile server sent (header lines without end) when the
// fetch gave up. Such a manager is destroyed on a thread of its own, so that the caller gives
// up at its deadline.
struct ManagerDisposal {
  bool network_may_be_busy = false;

  void operator()(QNetworkAccessManager* manager) const {
    if (!network_may_be_busy) {
      delete manager;
      return;
    }
    auto* disposer = new QThread;
    manager->moveToThread(disposer);
    QObject::connect(disposer, &QThread::started, manager, [manager, disposer] {
      delete manager;
      disposer->quit();
    });
    // The thread object itself is deleted by this thread's event loop once it has ended.
    QObject::connect(disposer, &QThread::finished, disposer, &QObject::deleteLater);
    disposer->start();
  }
};

// One GET without following redirects. `failure` is set when the exchange broke off; otherwise
// the answer is in `status`, `body` and, for a redirect, `location`.
struct Exchange {
  int status = 0;
  QByteArray body;
  QUrl location;
  std::string failure;
};

Exchange Get(const QUrl& address, const QDeadlineTimer& deadline, std::chrono::milliseconds timeout,
             std::size_t max_bytes) {
  QNetworkRequest request(address);
  request.setRawHeader("Cache-control", "no-cache");
  request.setRawHeader("If-Modified-Since", "Sat, 1 Jan 2000 00:00:00 GMT");
  // Redirects are followed by FetchUrl itself: Qt's own following repeats requests (Qt 6.4).
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

  // The size cap below counts the answer's bytes as they come unpacked, whatever Qt's own check
  // of the packing ratio would say (which fails without a reason).
  request.setDecompressedSafetyCheckThreshold(-1);

  std::unique_ptr<QNetworkAccessManager, ManagerDisposal> manager(new QNetworkAccessManager);
  QNetworkReply* reply = manager->get(request);  // owned by the manager
  reply->setReadBufferSize(kReadBufferSize);

  const std::string url = ToStd(address.toString());
  QEventLoop loop;
  Exchange exchange;
  auto give_up = [&](std::string why) {
    if (exchange.failure.empty()) exchange.failure = std::move(why);
    if (!reply->isFinished()) {
      manager.get_deleter().network_may_be_busy = true;
      reply->abort();
    }
  };
  const auto too_big = [&]() {
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed();
    const bool packed = !encoding.isEmpty() && encoding.compare("identity", Qt::CaseInsensitive) != 0;
    give_up("the answer is larger than " + std::to_string(max_bytes) + " bytes" + (packed ? " once unpacked" : "") +
            ": " + url);
  };
  const auto take = [&]() {
    const qint64 room = static_cast<qint64>(max_bytes) - exchange.body.size();
    if (reply->bytesAvailable() > room) {
      too_big();
      return;
    }
    exchange.body += reply->readAll();
  };

  QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
  QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&]() {
    // A declared length beyond the limit is refused before its body arrives.
    bool known = false;
    const qlonglong declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && declared > static_cast<qlonglong>(max_bytes)) too_big();
  });
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);

  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &loop, [&]() {
    give_up("no complete answer within " + std::to_string(timeout.count()) + " ms: " + url);
  });
  timer.start(std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 0)));

  if (!reply->isFinished()) loop.exec();
  timer.stop();

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  exchange.status = status.isValid() ? status.toInt() : 0;
  if (!exchange.failure.empty()) return exchange;
  take();  // whatever arrived after the last readyRead
  if (!exchange.failure.empty()) return exchange;

  if (exchange.status >= 400) {
    const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    exchange.failure = "HTTP status " + std::to_string(exchange.status);
    if (!reason.isEmpty()) exchange.failure += " " + ToStd(reason);
    exchange.failure += ": " + url;
    return exchange;
  }
  if (reply->error() != QNetworkReply::NoError) {
    exchange.failure = ToStd(reply->errorString());
    return exchange;
  }
  if (exchange.status == 0) {
    exchange.failure = "no HTTP answer: " + url;
    return exchange;
  }
  if (IsRedirect(exchange.status)) {
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (target.isValid()) exchange.location = address.resolved(target.toUrl());
  }
  return exchange;
}

}  // namespace

FetchResult FetchUrl(const std::string& url, std::chrono::milliseconds timeout, std::size_t max_bytes) {
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) {
    return Failure("only http:// and https:// addresses are fetched: " + url);
  }
  if (QCoreApplication::instance() == nullptr) {
    return Failure("no Qt application object exists; cannot fetch " + url);
  }
  QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  if (!address.isValid() || address.host().isEmpty() || !IsWebScheme(address.scheme())) {
    return Failure("not a valid address: " + url);
  }

  const QDeadlineTimer deadline(timeout);
  for (int hop = 0;; ++hop) {
    Exchange exchange = Get(address, deadline, timeout, max_bytes);
    if (!exchange.failure.empty()) return Failure(std::move(exchange.failure), exchange.status);
    if (exchange.location.isEmpty()) {
      FetchResult result;
      result.ok = true;
      result.status = exchange.status;
      result.body.assign(exchange.body.constData(), static_cast<std::size_t>(exchange.body.size()));
      return result;
    }
    if (!exchange.location.isValid() || exchange.location.host().isEmpty() ||
        !IsWebScheme(exchange.location.scheme())) {
      return Failure("redirected to an address that is not http/https: " + ToStd(exchange.location.toString()),
                     exchange.status);
    }
    if (hop >= kMaxRedirects) return Failure("too many redirects: " + url, exchange.status);
    address = exchange.location;
  }
}

}  // namespace tessaline::platform
