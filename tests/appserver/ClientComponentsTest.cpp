// TSocketConnection and TClientDataSet as the forms use them: created by
// class name and linked by property, browsing, ordering, locating and local
// edits of a provider's records, and records fetched in packets.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/data/ClientDataSet.h"
#include "platform/data/ObjectBroker.h"
#include "platform/data/SocketConn.h"
#include "platform/classes/TypInfo.h"

namespace kw {
namespace {

// The server class name the connections ask for; the registrar further down makes it creatable
// under this name.
const char* const ProviderClass = "KwTest.Provider";

// A server object whose provider "pvdItems" delivers four fixed records.
class TItemsServer : public DispatchObject {
public:
    TItemsServer() : DispatchObject(ProviderClass) {
        // The answer has two elements: the column names, then the rows, each row one value per
        // column in the same order. Rows arrive as b-2, A-1, c-3, a-0, so any other order a test
        // sees comes from the data set's index.
        AddMethod("AS_GetRecords", [](Args& args) {
            // Any provider other than pvdItems raises EOleError, which NoProviderOrServerIsAnError
            // expects to come through Open unchanged.
            if (VarToStr(args.at(0)) != "pvdItems") throw EOleError("no such provider");
            auto row = [](const char* code, int qty, const char* name) {
                return Variant::ArrayOf({Variant(code), Variant(qty), Variant(name)});
            };
            return Variant::ArrayOf({Variant::ArrayOf({Variant("CODE"), Variant("QTY"), Variant("NAME")}),
                                     Variant::ArrayOf({row("b-2", 10, "beta"), row("A-1", 2, "alpha"),
                                                       row("c-3", 2, "gamma"), row("a-0", 7, "Alpha")})});
        });
    }
};

// The factory makes a new TItemsServer on each call.
AutoClassRegistrar registrar(ProviderClass, [] { return std::make_shared<TItemsServer>(); });

class ClientComponentsTest : public ::testing::Test {
protected:
    // The connection is only configured here, not opened; opening the data set is what connects
    // it, as the first test checks.
    void SetUp() override {
        connection.SetAddress(LocalServerAddress);
        connection.SetServerName(ProviderClass);
        dataSet.SetRemoteServer(&connection);
        dataSet.SetProviderName("pvdItems");
    }

    // Walks from the first record to Eof, so afterwards the cursor is at the end; a test that
    // reads a field after calling this must move the cursor again.
    std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) codes.push_back(dataSet.FieldByName("CODE").AsString());
        return codes;
    }

    // Declared before dataSet so that, members being destroyed in reverse order, the data set goes
    // first while the connection it points to still exists.
    TSocketConnection connection{nullptr};
    TClientDataSet dataSet{nullptr};
};

TEST_F(ClientComponentsTest, OpeningConnectsAndDeliversTheRecordsInIndexOrder) {
    // QTY then CODE: QTY 2 holds A-1 and c-3 ('A' 0x41 before 'c' 0x63), then QTY 7 is a-0 and QTY
    // 10 is b-2.
    dataSet.SetIndexFieldNames("QTY;CODE");
    dataSet.Open();
    EXPECT_TRUE(connection.Connected());
    EXPECT_EQ(dataSet.RecordCount(), 4);
    EXPECT_EQ(dataSet.FieldByName("QTY").DataType(), TFieldType::Integer);
    EXPECT_EQ(Codes(), (std::vector<std::string>{"A-1", "c-3", "a-0", "b-2"}));
    dataSet.SetIndexFieldNames("CODE");
    // Upper case sorts before lower case, so A-1 precedes a-0.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"A-1", "a-0", "b-2", "c-3"}));  // byte order
    EXPECT_THROW(dataSet.FieldByName("PRICE"), EDatabaseError);
    // FindField answers null for an absent field where FieldByName raises.
    EXPECT_EQ(dataSet.FindField("price"), nullptr);
}

TEST_F(ClientComponentsTest, BrowsingSetsBofAndEofAtTheEnds) {
    dataSet.Open();
    // Right after Open the cursor is on the first record with Bof set.
    EXPECT_TRUE(dataSet.Bof());
    EXPECT_EQ(dataSet.RecNo(), 1);
    // Last sets Eof while staying on record 4; Prior clears it and moves to record 3.
    dataSet.Last();
    EXPECT_TRUE(dataSet.Eof());
    EXPECT_EQ(dataSet.RecNo(), 4);
    dataSet.Prior();
    EXPECT_FALSE(dataSet.Eof());
    EXPECT_EQ(dataSet.RecNo(), 3);
    dataSet.First();
    // Prior on the first record stays there and sets Bof.
    dataSet.Prior();
    EXPECT_TRUE(dataSet.Bof());
    EXPECT_EQ(dataSet.RecNo(), 1);
    // A closed data set counts no records and refuses to move.
    dataSet.Close();
    EXPECT_EQ(dataSet.RecordCount(), 0);
    EXPECT_THROW(dataSet.Next(), EDatabaseError);
}

TEST_F(ClientComponentsTest, LocateHonoursItsOptionsAndLeavesTheCursorWhenNothingMatches) {
    // In CODE order the records are A-1, a-0, b-2, c-3, so the last one is c-3.
    dataSet.SetIndexFieldNames("CODE");
    dataSet.Open();
    // With loCaseInsensitive both alpha (A-1) and Alpha (a-0) match; A-1 is found because it comes
    // first in CODE order. For two fields the keys are an array in field order: 2 and gamma match
    // c-3, 7 and gamma match nothing.
    struct {
        const char* fields;
        Variant keys;
        uint32_t options;
        const char* found;  // nullptr: no match
    } cases[] = {
        {"NAME", Variant("alpha"), 0, "A-1"},
        {"NAME", Variant("ALPHA"), 0, nullptr},
        {"NAME", Variant("ALPHA"), loCaseInsensitive, "A-1"},
        {"NAME", Variant("gam"), loPartialKey, "c-3"},
        {"QTY;NAME", Variant::ArrayOf({Variant(2), Variant("gamma")}), 0, "c-3"},
        {"QTY;NAME", Variant::ArrayOf({Variant(7), Variant("gamma")}), 0, nullptr},
    };
    for (const auto& c : cases) {
        // Every case starts on c-3, so a failed Locate must leave the cursor there; that is why
        // c-3 is the expected code when found is null.
        dataSet.Last();
        const bool found = dataSet.Locate(c.fields, c.keys, c.options);
        EXPECT_EQ(found, c.found != nullptr) << c.fields;
        EXPECT_EQ(dataSet.FieldByName("CODE").AsString(), c.found ? c.found : "c-3") << c.fields;
    }
    // Two field names with a single key instead of an array of two raise EDatabaseError.
    EXPECT_THROW(dataSet.Locate("QTY;NAME", Variant(2)), EDatabaseError);
}

TEST_F(ClientComponentsTest, PostKeepsLocalChangesAndCancelDropsThem) {
    dataSet.SetIndexFieldNames("CODE");
    dataSet.Open();
    // Setting a field while browsing, not in Edit, raises.
    EXPECT_THROW(dataSet.FieldByName("NAME").SetAsString("x"), EDatabaseError);  // not editing
    ASSERT_TRUE(dataSet.Locate("CODE", Variant("A-1")));
    dataSet.Edit();
    // A-1 is record 1; renamed z-9 it sorts after c-3, so Post moves it to record 4 and the cursor
    // goes with it, still showing NAME alpha.
    dataSet.FieldByName("CODE").SetAsString("z-9");
    EXPECT_EQ(dataSet.FieldByName("CODE").AsString(), "z-9");
    dataSet.Post();
    EXPECT_EQ(dataSet.RecNo(), 4);  // moved to its place in the index
    EXPECT_EQ(dataSet.FieldByName("NAME").AsString(), "alpha");
    dataSet.Edit();
    dataSet.FieldByName("NAME").SetAsString("changed");
    // Cancel restores the values the record had at Edit.
    dataSet.Cancel();
    EXPECT_EQ(dataSet.FieldByName("NAME").AsString(), "alpha");
    // The items server has no method but AS_GetRecords, so these changes stay in the data set.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"a-0", "b-2", "c-3", "z-9"}));
}

TEST_F(ClientComponentsTest, FieldTextHandlersConvertWhatIsShownAndEntered) {
    // Without an index the cursor is on the provider's first row, b-2 with NAME beta.
    dataSet.Open();
    TField& name = dataSet.FieldByName("NAME");
    // display is false for Text and true for DisplayText, giving "(beta)" and "[beta)" for the
    // same value.
    name.OnGetText = [](TField* field, std::string& text, bool display) { text = (display ? "[" : "(") + text + ")"; };
    // SetText goes through OnSetText, so entering "x" stores "set:x".
    name.OnSetText = [](TField* field, const std::string& text) { field->SetAsString("set:" + text); };
    EXPECT_EQ(name.Text(), "(beta)");
    EXPECT_EQ(name.DisplayText(), "[beta)");
    dataSet.Edit();
    name.SetText("x");
    dataSet.Post();
    EXPECT_EQ(name.AsString(), "set:x");
    // With no label set, DisplayLabel is the field name.
    EXPECT_EQ(name.DisplayLabel(), "NAME");
}

TEST_F(ClientComponentsTest, PersistentFieldsKeepLabelsAndHandlersAcrossReopening) {
    // A field added before opening persists: its lower-case name still binds to the provider's
    // NAME column as this same TField, and it keeps the Memo type it was given.
    TField& name = dataSet.AddField("name", TFieldType::Memo);
    name.SetDisplayLabel("Item name");
    name.OnGetText = [](TField* field, std::string& text, bool) { text = "<" + text + ">"; };
    EXPECT_TRUE(name.IsNull());  // closed: no record
    // Two rounds show the binding, label and handler survive Close and a second Open.
    for (int round = 0; round < 2; ++round) {
        dataSet.SetIndexFieldNames("CODE");
        dataSet.Open();
        // Open adds the provider's other two columns beside the persistent one; Close drops them
        // again, leaving one field.
        ASSERT_EQ(dataSet.FieldCount(), 3);
        EXPECT_EQ(&dataSet.FieldByName("NAME"), &name);
        EXPECT_EQ(name.Text(), "<alpha>");
        EXPECT_EQ(name.DataType(), TFieldType::Memo);
        EXPECT_EQ(dataSet.Fields().size(), 3u);
        dataSet.Close();
        EXPECT_EQ(dataSet.FieldCount(), 1);
    }
    EXPECT_EQ(name.DisplayLabel(), "Item name");
    // A persistent field the provider has no column for makes Open fail and leaves the data set
    // inactive.
    dataSet.AddField("PRICE");
    EXPECT_THROW(dataSet.Open(), EDatabaseError);  // the provider has no such column
    EXPECT_FALSE(dataSet.Active());
}

TEST_F(ClientComponentsTest, ComponentsAreMadeByClassNameAndForgetAFreedConnection) {
    const TClassInfo& connectionClass = FindClass("TSocketConnection");
    const TClassInfo& dataSetClass = FindClass("TClientDataSet");
    // Made without an owner, so the test frees both objects itself.
    TComponent* made = connectionClass.Factory()(nullptr);
    TComponent* reader = dataSetClass.Factory()(nullptr);
    connectionClass.FindProp("ServerName")->SetStr(*made, ProviderClass);
    connectionClass.FindProp("Address")->SetStr(*made, LocalServerAddress);
    dataSetClass.FindProp("ProviderName")->SetStr(*reader, "pvdItems");
    dataSetClass.FindProp("RemoteServer")->SetObj(*reader, made);
    auto* typed = dynamic_cast<TClientDataSet*>(reader);
    ASSERT_NE(typed, nullptr);
    typed->Open();
    EXPECT_EQ(typed->RecordCount(), 4);
    // Freeing the connection clears the data set's RemoteServer, so no pointer to the freed object
    // remains.
    made->Free();
    EXPECT_EQ(typed->RemoteServer(), nullptr);
    reader->Free();
}

TEST_F(ClientComponentsTest, NoProviderOrServerIsAnError) {
    // With no RemoteServer, Open raises EDatabaseError.
    TClientDataSet orphan(nullptr);
    orphan.SetProviderName("pvdItems");
    EXPECT_THROW(orphan.Open(), EDatabaseError);
    // A provider name the server does not know raises the server's EOleError, and the data set
    // stays inactive.
    dataSet.SetProviderName("pvdOther");
    EXPECT_THROW(dataSet.Open(), EOleError);
    EXPECT_FALSE(dataSet.Active());
}

TEST_F(ClientComponentsTest, ABoundBrokerNamesTheServerAndSkipsOnesThatCannotBeReached) {
    // Each server entry is a computer name, a port and an Enabled flag.
    TSimpleObjectBroker broker(nullptr);
    // A port nothing listens on, then the in-process server.
    broker.Servers() = {{"127.0.0.2", 1, true}, {LocalServerAddress, 0, true}};
    connection.SetAddress("");  // the connection's own address is not used
    connection.SetObjectBroker(&broker);
    connection.Open();
    EXPECT_TRUE(connection.Connected());
    EXPECT_FALSE(broker.Servers()[0].Enabled) << "the unreachable server is switched off";

    connection.Close();
    // With both entries disabled the broker has no server to offer.
    broker.Servers()[1].Enabled = false;
    EXPECT_THROW(connection.Open(), EOleError) << "no server left";
}

TEST_F(ClientComponentsTest, LoadBalancedBrokerTakesTheServersInTurn) {
    TSimpleObjectBroker broker(nullptr);
    // b is disabled.
    broker.Servers() = {{"a", 1, true}, {"b", 2, false}, {"c", 3, true}};
    std::vector<std::string> plain, balanced;
    // Without load balancing NextServer keeps returning the first enabled server.
    for (int i = 0; i < 3; ++i) plain.push_back(broker.NextServer().ComputerName);
    broker.SetLoadBalanced(true);
    // With load balancing it turns through the enabled servers, skipping b: a, c, then a again.
    for (int i = 0; i < 3; ++i) balanced.push_back(broker.NextServer().ComputerName);
    EXPECT_EQ(plain, (std::vector<std::string>{"a", "a", "a"}));
    EXPECT_EQ(balanced, (std::vector<std::string>{"a", "c", "a"}));
}

TEST_F(ClientComponentsTest, ConnectionForgetsAFreedBroker) {
    auto* broker = new TSimpleObjectBroker(nullptr);
    connection.SetObjectBroker(broker);
    // Freeing the broker clears the connection's ObjectBroker.
    broker->Free();
    EXPECT_EQ(connection.ObjectBroker(), nullptr);
    // With no broker the connection falls back to the LocalServerAddress set in SetUp.
    connection.Open();  // its own address again
    EXPECT_TRUE(connection.Connected());
}

// ---------------------------------------------------------------- packets

const char* const PagedProviderClass = "KwTest.PagedProvider";
constexpr int PagedRecords = 10;
// Packet size the server uses when a request's count is zero or negative.
constexpr int ServerPacketSize = 4;

// A server object whose provider "pvdPaged" delivers the records r00..r09 in
// packets, and counts the packets asked for.
class TPagedServer : public DispatchObject {
public:
    TPagedServer() : DispatchObject(PagedProviderClass) {
        // args[1] is the record count and args[2] whether to continue; without that flag, or when
        // it is false, delivery starts again at r00.
        AddMethod("AS_GetRecords", [this](Args& args) {
            ++Packets;
            const int64_t count = args.size() > 1 ? args[1].toInt64() : PagedRecords;
            if (args.size() < 3 || !args[2].toBool()) next_ = 0;
            // With next_ at 9 and count 3, end is min(10, 12) = 10: one row, r09, and the last
            // element becomes false.
            const int end = std::min<int>(PagedRecords, next_ + (count > 0 ? count : ServerPacketSize));
            std::vector<Variant> rows;
            for (; next_ < end; ++next_)
                rows.push_back(
                    Variant::ArrayOf({Variant("r" + std::string(next_ < 10 ? "0" : "") + std::to_string(next_))}));
            // Four elements: column names, rows (an empty array bounded 0..-1 when none remain),
            // column type names, and whether records remain.
            return Variant::ArrayOf({Variant::ArrayOf({Variant("CODE")}),
                                     rows.empty() ? Variant::Array(0, -1) : Variant::ArrayOf(std::move(rows)),
                                     Variant::ArrayOf({Variant("String")}), Variant(next_ < PagedRecords)});
        });
    }
    // Counts every AS_GetRecords call since the server object was made.
    int Packets = 0;

private:
    // The next record to deliver, kept from one call to the next.
    int next_ = 0;
};

AutoClassRegistrar pagedRegistrar(PagedProviderClass, [] { return std::make_shared<TPagedServer>(); });

enum class TPacketAction { None, NextTwice, NextThrice, Last, RecordCount, LocateHeld, LocateLater, FetchAll };

struct PacketCase {
    const char* label;
    int packetRecords;
    TPacketAction action;
    int packets;          // asked for by the open and the action
    const char* current;  // the record the cursor is on afterwards
};

// With a packet size of 3, Open fetches r00..r02; Last then fetches r03..r05, r06..r08 and r09,
// four packets in all. The -1 case expects three, which matches the server's fallback of four per
// packet: r00..r03, r04..r07, r08..r09.
const PacketCase PacketCases[] = {
    {"-1 fetches every packet at open", -1, TPacketAction::None, 3, "r00"},
    {"a packet size fetches one packet at open", 3, TPacketAction::None, 1, "r00"},
    {"next within the packet held", 3, TPacketAction::NextTwice, 1, "r02"},
    {"next past the packet held", 3, TPacketAction::NextThrice, 2, "r03"},
    {"last fetches the rest", 3, TPacketAction::Last, 4, "r09"},
    {"record count fetches the rest", 3, TPacketAction::RecordCount, 4, "r00"},
    {"locate among the records held", 3, TPacketAction::LocateHeld, 1, "r01"},
    {"locate beyond them fetches the rest", 3, TPacketAction::LocateLater, 4, "r08"},
    {"fetch all", 3, TPacketAction::FetchAll, 4, "r00"},
};

TEST(ClientDataSetPackets, RecordsAtTheServerComeWhenTheCursorOrACountNeedsThem) {
    for (const PacketCase& c : PacketCases) {
        // A connection of its own per case gives a server object of its own, so Packets counts
        // only this case's requests.
        TSocketConnection connection{nullptr};
        connection.SetAddress(LocalServerAddress);
        connection.SetServerName(PagedProviderClass);
        TClientDataSet dataSet{nullptr};
        dataSet.SetRemoteServer(&connection);
        dataSet.SetProviderName("pvdPaged");
        dataSet.SetPacketRecords(c.packetRecords);
        dataSet.Open();
        switch (c.action) {
            case TPacketAction::None: break;
            case TPacketAction::NextTwice:
            case TPacketAction::NextThrice:
                for (int i = 0; i < (c.action == TPacketAction::NextTwice ? 2 : 3); ++i) dataSet.Next();
                break;
            case TPacketAction::Last: dataSet.Last(); break;
            case TPacketAction::RecordCount: EXPECT_EQ(dataSet.RecordCount(), PagedRecords) << c.label; break;
            case TPacketAction::LocateHeld: EXPECT_TRUE(dataSet.Locate("CODE", Variant("r01"))) << c.label; break;
            case TPacketAction::LocateLater: EXPECT_TRUE(dataSet.Locate("CODE", Variant("r08"))) << c.label; break;
            case TPacketAction::FetchAll: dataSet.FetchAll(); break;
        }
        // The reference cast throws std::bad_cast if the server object were of another class.
        auto& server = dynamic_cast<TPagedServer&>(*connection.AppServer().toObject());
        EXPECT_EQ(server.Packets, c.packets) << c.label;
        EXPECT_EQ(dataSet.FieldByName("CODE").AsString(), c.current) << c.label;
    }
}

TEST(ClientDataSetPackets, BrowsingInPacketsSeesEveryRecordOnceAndReopeningStartsOver) {
    TSocketConnection connection{nullptr};
    connection.SetAddress(LocalServerAddress);
    connection.SetServerName(PagedProviderClass);
    TClientDataSet dataSet{nullptr};
    dataSet.SetRemoteServer(&connection);
    dataSet.SetProviderName("pvdPaged");
    dataSet.SetPacketRecords(3);
    dataSet.Open();
    std::vector<std::string> seen;
    // Next past the end of the packet held fetches the next one, so the loop sees every record
    // once, in order.
    for (; !dataSet.Eof(); dataSet.Next()) seen.push_back(dataSet.FieldByName("CODE").AsString());
    ASSERT_EQ(seen.size(), static_cast<size_t>(PagedRecords));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), "r09");

    // Reopening starts again from the first packet.
    dataSet.Close();
    // The reopening request does not continue, so the server resets next_ and r00 comes first;
    // RecordCount then fetches the remaining records.
    dataSet.Open();
    EXPECT_EQ(dataSet.FieldByName("CODE").AsString(), "r00");
    EXPECT_EQ(dataSet.RecordCount(), PagedRecords);
}

TEST(ClientDataSetPackets, APacketSizeIsMinusOneOrPositive) {
    TClientDataSet dataSet{nullptr};
    // 0 and values below -1 raise EDatabaseError.
    for (int wrong : {0, -2}) EXPECT_THROW(dataSet.SetPacketRecords(wrong), EDatabaseError) << wrong;
    dataSet.SetPacketRecords(50);
    EXPECT_EQ(dataSet.PacketRecords(), 50);
}

}  // namespace
}  // namespace kw
