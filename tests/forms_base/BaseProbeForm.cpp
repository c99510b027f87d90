/*
 * Registers the probe form as a creatable class and, after the base form configures a connection,
 * points any non-null connection at the report counter server.
 */
#include "tests/forms_base/BaseProbeForm.h"

#include "platform/classes/ClassBuilder.h"
#include "platform/data/SocketConn.h"

namespace kw::testing {

KW_BEGIN_CLASS(TfrmBaseProbe, TfrmBaseGene)
b.Creatable();
KW_END_CLASS(TfrmBaseProbe)

void TfrmBaseProbe::ConfigureConnection(TSocketConnection* connection) {
    TfrmBaseGene::ConfigureConnection(connection);
    if (connection) connection->SetServerName("ReportCounterS.dmReportCounter");
}

}  // namespace kw::testing
