#pragma once
// The add-in designer and the state it shares with every object a client creates: the
// environment that loaded the add-in and the one connection object. One thread serves the
// add-in and all clients, so the objects see the state the add-in set without locks.

#include <memory>

#include "tessaline/connector/cvb_connection.h"
#include "tessaline/ide/vbe.h"

namespace tessaline::connector {

struct ConnectorState {
  ide::VBE* ide = nullptr;                     // nothing when not connected
  std::unique_ptr<CVBConnection> connection;  // nothing when not connected
};

class dsrBridgeway {
 public:
  explicit dsrBridgeway(ConnectorState& state) : state_(state) {}
  // Stores the environment and creates the connection on it. `Application` must stay alive
  // until the disconnection.
  void AddinInstance_OnConnection(ide::VBE& Application);
  // Clears both.
  void AddinInstance_OnDisconnection();

 private:
  ConnectorState& state_;
};

}  // namespace tessaline::connector
