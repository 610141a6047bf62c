/*
 * Sets the environment pointer and the connection together when the add-in connects, and clears
 * them together when it disconnects.
 */
#include "tessaline/connector/dsr_bridgeway.h"

namespace tessaline::connector {

void dsrBridgeway::AddinInstance_OnConnection(ide::VBE& Application) {
  state_.ide = &Application;
  state_.connection = std::make_unique<CVBConnection>();
  state_.connection->SetVBE(Application);
}

void dsrBridgeway::AddinInstance_OnDisconnection() {
  state_.ide = nullptr;
  state_.connection.reset();
}

}  // namespace tessaline::connector
