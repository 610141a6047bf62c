#pragma once
// Ending the program from outside (SIGTERM, SIGINT, SIGHUP) as a call on the event loop, so
// that what runs at the end runs on the one thread, after the call being served.

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace tessaline::connector {

class EndSignals : public QObject {
  Q_OBJECT
 public:
  // `on_end` runs on the event loop's thread when one of the signals arrives. One per process.
  explicit EndSignals(std::function<void()> on_end);
  ~EndSignals() override;

 private:
  std::function<void()> on_end_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tessaline::connector
