// A simple object broker: a list of application servers a connection may
// use instead of its own address. A connection bound to a broker asks it for
// a server each time it opens; a server that could not be reached can be
// switched off so the next open takes another one.
#pragma once

#include <string>
#include <vector>

#include "platform/classes/Classes.h"

namespace kw {

struct TBrokerServer {
    std::string ComputerName;
    int Port = 0;
    bool Enabled = true;
};

class TSimpleObjectBroker : public TComponent {
    KW_CLASS(TSimpleObjectBroker)
public:
    explicit TSimpleObjectBroker(TComponent* owner) : TComponent(owner) {}

    std::vector<TBrokerServer>& Servers() { return servers_; }
    // Round robin over the enabled servers instead of always the first one.
    bool LoadBalanced() const { return loadBalanced_; }
    void SetLoadBalanced(bool balanced) { loadBalanced_ = balanced; }

    // The server the next connection should use; raises EOleError
    // when no server is enabled.
    const TBrokerServer& NextServer();
    // Switches a server off after a failed connection to it.
    void SetUnavailable(const std::string& computerName, int port);

private:
    std::vector<TBrokerServer> servers_;
    bool loadBalanced_ = false;
    size_t next_ = 0;
};

}  // namespace kw
