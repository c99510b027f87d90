/*
 * Hands out application servers from the broker's list: NextServer skips disabled entries,
 * scanning in list order, or, when load balanced, from the entry after the one last given.
 * SetUnavailable disables every entry with that name and port.
 */
#include "platform/data/ObjectBroker.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/core/Automation.h"

namespace kw {

KW_BEGIN_CLASS(TSimpleObjectBroker, TComponent)
b.Prop("LoadBalanced", &TSimpleObjectBroker::LoadBalanced, &TSimpleObjectBroker::SetLoadBalanced);
b.Creatable();
KW_END_CLASS(TSimpleObjectBroker)

const TBrokerServer& TSimpleObjectBroker::NextServer() {
    for (size_t tried = 0; tried < servers_.size(); ++tried) {
        // With three servers and next_ = 2 the scan tries 2, 0, 1; next_ may equal the size, which
        // the modulo wraps to 0.
        const size_t index = loadBalanced_ ? (next_ + tried) % servers_.size() : tried;
        if (!servers_[index].Enabled) continue;
        if (loadBalanced_) next_ = index + 1;
        return servers_[index];
    }
    throw EOleError("the object broker has no available server");
}

void TSimpleObjectBroker::SetUnavailable(const std::string& computerName, int port) {
    for (TBrokerServer& server : servers_)
        if (server.ComputerName == computerName && server.Port == port) server.Enabled = false;
}

}  // namespace kw
