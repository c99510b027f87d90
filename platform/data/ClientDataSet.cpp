/*
 * Implements a client dataset that fetches rows from a remote provider with late-bound calls to
 * AS_GetRecords on the connection's application server. It holds the rows in memory as records of
 * variants and offers a cursor, sorting, locating and in-place editing, with TField reading and
 * writing one column of the current row. Open loads the first packet, which fixes the columns and
 * their types. Later packets are appended on demand and resorted, with each record's serial number
 * keeping the cursor on the same record. Edit copies the current row into editBuffer_, which
 * fields then read and write until Post or Cancel. Close keeps only fields added with AddField.
 */
#include "platform/data/ClientDataSet.h"

#include <algorithm>

#include "platform/core/Automation.h"
#include "platform/classes/ClassBuilder.h"
#include "platform/data/SocketConn.h"
#include "platform/core/SysUtils.h"

namespace kw {

namespace {

const char* const GetRecordsMethod = "AS_GetRecords";

// Matches the kind name case-insensitively. An unknown name gives Unknown, and Load then infers
// the type from the row values.
TFieldType FieldTypeOf(const std::string& kind) {
    static const std::pair<const char*, TFieldType> kinds[] = {
        {"String", TFieldType::String}, {"Memo", TFieldType::Memo},       {"Integer", TFieldType::Integer},
        {"Float", TFieldType::Float},   {"Boolean", TFieldType::Boolean}, {"DateTime", TFieldType::DateTime}};
    for (const auto& [name, type] : kinds)
        if (SameText(kind, name)) return type;
    return TFieldType::Unknown;
}

// Empty, Null, arrays and objects give Unknown, so Load keeps looking at later rows.
TFieldType FieldTypeOf(const Variant& value) {
    switch (value.type()) {
        case VarType::String:
        case VarType::WideString: return TFieldType::String;
        case VarType::Int32:
        case VarType::Int64: return TFieldType::Integer;
        case VarType::Double: return TFieldType::Float;
        case VarType::Boolean: return TFieldType::Boolean;
        case VarType::Date: return TFieldType::DateTime;
        default: return TFieldType::Unknown;
    }
}

// isNumeric already includes Boolean and Date, so both compare by their numeric value.
bool IsNumber(const Variant& value) { return value.isNumeric() || value.type() == VarType::Date; }

// Order of two field values: missing values first, numbers by value, the
// rest by their text's bytes.
int CompareValues(const Variant& a, const Variant& b) {
    // A missing value sorts first: with a missing and b present, 0 - 1 = -1. Two missing values
    // are equal.
    if (VarIsEmptyOrNull(a) || VarIsEmptyOrNull(b)) return VarIsEmptyOrNull(b) - VarIsEmptyOrNull(a);
    if (IsNumber(a) && IsNumber(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Compares bytes case-sensitively. When only one side is numeric both are compared as text, so
    // Int32 10 versus "9" compares "10" with "9" and orders 10 first.
    return VarToStr(a).compare(VarToStr(b));
}

// Two missing values match; one missing and one present do not. Numbers match by value, so Int32 3
// matches Double 3.0.
bool Matches(const Variant& field, const Variant& key, uint32_t options) {
    if (VarIsEmptyOrNull(field) || VarIsEmptyOrNull(key)) return VarIsEmptyOrNull(field) && VarIsEmptyOrNull(key);
    if (IsNumber(field) && IsNumber(key)) return field.toDouble() == key.toDouble();
    std::string text = VarToStr(field);
    const std::string wanted = VarToStr(key);
    // With loPartialKey the field's text is cut to the key's length, so the key "Sm" matches
    // "Smith". With loCaseInsensitive as well, "sm" also matches.
    if (options & loPartialKey) text = text.substr(0, wanted.size());
    return (options & loCaseInsensitive) ? SameText(text, wanted) : text == wanted;
}

// Splits on semicolons, trims each part and drops empty parts: "Name; ;City;" gives Name and City.
// The <= test lets the text after the last semicolon be read, and start then passes the end.
std::vector<std::string> SplitNames(const std::string& names) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == std::string::npos) end = names.size();
        std::string name = Trim(names.substr(start, end - start));
        if (!name.empty()) parts.push_back(name);
        start = end + 1;
    }
    return parts;
}

[[noreturn]] void BadPacket(const std::string& why) {
    throw EDatabaseError("the provider's data packet is malformed: " + why);
}

}  // namespace

// ---------------------------------------------------------------- TField

TField::TField(TClientDataSet& dataSet, int index, std::string name, TFieldType type)
    : dataSet_(dataSet), index_(index), name_(std::move(name)), type_(type) {}

// A closed or empty dataset gives Null. While editing, the value comes from the edit buffer.
// index_ is the column assigned by Load.
Variant TField::Value() const {
    if (dataSet_.state_ == TDataSetState::Inactive || dataSet_.records_.empty()) return Variant::Null();
    return dataSet_.CurrentValues()[index_];
}

// Writes only the edit buffer; the record changes when Post runs.
void TField::SetValue(const Variant& value) {
    if (dataSet_.state_ != TDataSetState::Edit) throw EDatabaseError(dataSet_.Name() + ": dataset not in edit mode");
    dataSet_.editBuffer_[index_] = value;
}

bool TField::IsNull() const { return VarIsEmptyOrNull(Value()); }

std::string TField::AsString() const { return VarToStr(Value()); }

void TField::SetAsString(const std::string& text) {
    Variant current = Value();
    // A current byte-string value keeps its code page tag. Otherwise the text becomes a String
    // tagged with the system code page.
    SetValue(current.type() == VarType::String ? Variant(text, current.codePage()) : Variant(text));
}

int TField::AsInteger() const {
    Variant value = Value();
    // A missing value reads as 0. Text that is not a number makes toInt throw.
    return VarIsEmptyOrNull(value) ? 0 : value.toInt();
}

std::string TField::TextFor(bool display) const {
    std::string text = AsString();
    // The handler may rewrite the text. The flag tells DisplayText from Text, and the handler
    // takes a non-const field, hence the cast.
    if (OnGetText) OnGetText(const_cast<TField*>(this), text, display);
    return text;
}

std::string TField::Text() const { return TextFor(false); }

std::string TField::DisplayText() const { return TextFor(true); }

void TField::SetText(const std::string& text) {
    // When set, the handler replaces the default string conversion entirely.
    if (OnSetText)
        OnSetText(this, text);
    else
        SetAsString(text);
}

// ---------------------------------------------------------------- TClientDataSet

KW_BEGIN_CLASS(TClientDataSet, TComponent)
b.Prop("ProviderName", &TClientDataSet::ProviderName, &TClientDataSet::SetProviderName);
b.Prop("RemoteServer", &TClientDataSet::RemoteServer, &TClientDataSet::SetRemoteServer);
b.Prop("IndexFieldNames", &TClientDataSet::IndexFieldNames, &TClientDataSet::SetIndexFieldNames);
b.Prop("PacketRecords", &TClientDataSet::PacketRecords, &TClientDataSet::SetPacketRecords);
b.Creatable();
KW_END_CLASS(TClientDataSet)

TClientDataSet::TClientDataSet(TComponent* owner) : TComponent(owner) {}

TClientDataSet::~TClientDataSet() = default;

// Registering for free notification lets Notification clear remoteServer_ when the connection is
// destroyed. The old connection's registration is removed first.
void TClientDataSet::SetRemoteServer(TSocketConnection* connection) {
    if (remoteServer_ == connection) return;
    if (remoteServer_) remoteServer_->RemoveFreeNotification(this);
    remoteServer_ = connection;
    if (connection) connection->FreeNotification(this);
}

void TClientDataSet::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == remoteServer_) remoteServer_ = nullptr;
}

void TClientDataSet::SetIndexFieldNames(const std::string& names) {
    indexFieldNames_ = names;
    // On an active dataset a pending edit is posted, the records are resorted and the cursor
    // returns to the first record.
    if (Active()) {
        if (state_ == TDataSetState::Edit) Post();
        Sort();
        First();
    }
}

void TClientDataSet::SetPacketRecords(int count) {
    // -1 fetches every packet when the dataset opens. A positive value sets the rows per request.
    // The new value is sent with the next fetch.
    if (count == 0 || count < -1)
        throw EDatabaseError(Name() + ": PacketRecords must be -1 or positive, not " + std::to_string(count));
    packetRecords_ = count;
}

void TClientDataSet::SetActive(bool active) {
    if (active)
        Open();
    else
        Close();
}

void TClientDataSet::Open() {
    if (Active()) return;
    if (!remoteServer_) throw EDatabaseError(Name() + ": missing remote server");
    if (providerName_.empty()) throw EDatabaseError(Name() + ": missing data provider");
    // A packet that fails to load throws before state_ changes, so the dataset stays inactive.
    if (!remoteServer_->Connected()) remoteServer_->Open();
    Load(FetchPacket(false));
    state_ = TDataSetState::Browse;
    // With -1, packets keep coming until the server reports no more rows or sends an empty packet.
    if (packetRecords_ == -1)
        while (AppendPacket()) {
        }
    Sort();
    First();
}

Variant TClientDataSet::FetchPacket(bool resume) {
    if (!remoteServer_) throw EDatabaseError(Name() + ": missing remote server");
    // The arguments are the provider name, the packet size, and resume set to true for every
    // packet after the first.
    return CallMethod(remoteServer_->AppServer(), GetRecordsMethod,
                      {Variant(providerName_), Variant(packetRecords_), Variant(resume)});
}

bool TClientDataSet::AppendPacket() {
    if (!moreRecords_) return false;
    std::vector<Record> records;
    // Rows are checked against the column count fixed by Load. They are appended in server order
    // and left unsorted, so callers resort them.
    moreRecords_ = ReadRows(FetchPacket(true), packetFieldCount_, records);
    records_.insert(records_.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
    return !records.empty();
}

bool TClientDataSet::GetNextPacket() {
    CheckActive();
    // A pending edit is posted before new rows arrive, so the resort sees the edited values.
    if (state_ == TDataSetState::Edit) Post();
    if (!AppendPacket()) return false;
    SortKeepingCursor();
    return true;
}

void TClientDataSet::FetchAll() {
    CheckActive();
    if (state_ == TDataSetState::Edit) Post();
    bool added = false;
    while (AppendPacket()) added = true;
    // Resorts only when some rows were added.
    if (added) SortKeepingCursor();
}

void TClientDataSet::Close() {
    state_ = TDataSetState::Inactive;
    records_.clear();
    moreRecords_ = false;
    // Fields created by Load are dropped. Persistent fields stay, and Load assigns their column
    // again on the next open.
    fields_.erase(std::remove_if(fields_.begin(), fields_.end(), [](const auto& f) { return !f->Persistent(); }),
                  fields_.end());
    editBuffer_.clear();
    cursor_ = -1;
    eof_ = bof_ = true;
}

bool TClientDataSet::ReadRows(const Variant& packet, size_t fieldCount, std::vector<Record>& records) {
    // A packet is [names, rows, kinds?, more?]. A missing element low+3 means the server holds no
    // further rows.
    if (!packet.isArray() || packet.dimCount() != 1 || packet.array().size() < 2) BadPacket("not [names, rows]");
    const Variant& rows = packet[packet.low() + 1];
    if (!rows.isArray() || rows.dimCount() != 1) BadPacket("the rows are not an array");
    for (const Variant& row : rows.array().items()) {
        if (!row.isArray() || row.array().size() != fieldCount) BadPacket("a row does not hold every field");
        // Each row gets the next serial number; SortKeepingCursor relies on serials being unique.
        // The row's values are copied.
        records.push_back(Record{nextSerial_++, row.array().items()});
    }
    return packet.array().size() > 3 && packet[packet.low() + 3].toBool();
}

void TClientDataSet::Load(const Variant& packet) {
    if (!packet.isArray() || packet.dimCount() != 1 || packet.array().size() < 2) BadPacket("not [names, rows]");
    const Variant& names = packet[packet.low()];
    if (!names.isArray() || names.dimCount() != 1) BadPacket("the field names are not an array");
    const size_t fieldCount = names.array().size();
    std::vector<Record> records;
    // Serials restart for each freshly loaded dataset.
    nextSerial_ = 0;
    const bool more = ReadRows(packet, fieldCount, records);
    const Variant* kinds = packet.array().size() > 2 ? &packet[packet.low() + 2] : nullptr;
    if (kinds && (!kinds->isArray() || kinds->array().size() != fieldCount)) BadPacket("the field kinds do not fit");
    std::vector<std::string> columnNames;
    for (const Variant& name : names.array().items()) columnNames.push_back(VarToStr(name));
    // Each persistent field must match a column by case-insensitive name, or opening fails.
    for (const auto& field : fields_) {
        auto column = std::find_if(columnNames.begin(), columnNames.end(),
                                   [&](const std::string& n) { return SameText(n, field->FieldName()); });
        if (column == columnNames.end())
            throw EDatabaseError(Name() + ": field '" + field->FieldName() + "' not found in the provider's data");
        field->index_ = static_cast<int>(column - columnNames.begin());
    }
    for (size_t i = 0; i < fieldCount; ++i) {
        TFieldType type = TFieldType::Unknown;
        // A declared kind takes precedence. Otherwise the first row whose value gives a known type
        // decides, so a column of Null, 5, 7 becomes Integer.
        if (kinds) type = FieldTypeOf(VarToStr(kinds->array().items()[i]));
        for (size_t r = 0; type == TFieldType::Unknown && r < records.size(); ++r)
            type = FieldTypeOf(records[r].values[i]);
        if (TField* existing = FindField(columnNames[i])) {
            // A persistent field keeps its declared type unless that type is Unknown.
            if (existing->type_ == TFieldType::Unknown) existing->type_ = type;
            continue;
        }
        fields_.push_back(std::make_unique<TField>(*this, static_cast<int>(i), columnNames[i], type));
    }
    // records_ and moreRecords_ change only after every check above has passed.
    records_ = std::move(records);
    moreRecords_ = more;
    packetFieldCount_ = fieldCount;
}

std::vector<int> TClientDataSet::FieldIndexes(const std::string& names) const {
    std::vector<int> indexes;
    // Keeps the order of the names. An unknown name throws through FieldByName.
    for (const std::string& name : SplitNames(names)) indexes.push_back(FieldByName(name).Index());
    return indexes;
}

void TClientDataSet::Sort() {
    const std::vector<int> keys = FieldIndexes(indexFieldNames_);
    if (keys.empty()) return;
    // The stable sort keeps tied records in their previous order, which starts as server order. An
    // empty IndexFieldNames leaves the order unchanged.
    std::stable_sort(records_.begin(), records_.end(), [&](const Record& a, const Record& b) {
        for (int k : keys)
            if (int c = CompareValues(a.values[k], b.values[k]); c != 0) return c < 0;
        return false;
    });
}

void TClientDataSet::SortKeepingCursor() {
    // With no current record the cursor goes to the first record, or to -1 if there are no
    // records.
    if (cursor_ < 0) {
        Sort();
        SetCursor(0);
        return;
    }
    const uint64_t serial = records_.at(cursor_).serial;
    Sort();
    // Finds the previously current record by its serial after sorting has moved it.
    auto it = std::find_if(records_.begin(), records_.end(), [&](const Record& r) { return r.serial == serial; });
    cursor_ = static_cast<int>(it - records_.begin());
}

void TClientDataSet::CheckActive() const {
    if (!Active()) throw EDatabaseError(Name() + ": cannot perform this operation on a closed dataset");
}

const std::vector<Variant>& TClientDataSet::CurrentValues() const {
    // While browsing, the cursor must point at a record; otherwise at throws out_of_range.
    return state_ == TDataSetState::Edit ? editBuffer_ : records_.at(cursor_).values;
}

void TClientDataSet::SetCursor(int index) {
    // Clamps into range: with 5 records an index of 9 gives 4, and with no records the cursor is
    // -1.
    cursor_ = records_.empty() ? -1 : std::clamp(index, 0, static_cast<int>(records_.size()) - 1);
}

void TClientDataSet::First() {
    CheckActive();
    if (state_ == TDataSetState::Edit) Post();
    SetCursor(0);
    bof_ = true;
    // eof_ is set only when there are no records.
    eof_ = records_.empty();
}

void TClientDataSet::Next() {
    CheckActive();
    if (state_ == TDataSetState::Edit) Post();
    // At the last held record, further packets are fetched until one adds rows or the server has
    // no more.
    while (cursor_ + 1 >= static_cast<int>(records_.size()) && GetNextPacket()) {
    }
    if (cursor_ + 1 < static_cast<int>(records_.size())) {
        ++cursor_;
        bof_ = false;
    } else {
        // At the end the cursor stays on the last record and only eof_ changes.
        eof_ = true;
    }
}

void TClientDataSet::Prior() {
    CheckActive();
    if (state_ == TDataSetState::Edit) Post();
    if (cursor_ > 0) {
        --cursor_;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void TClientDataSet::Last() {
    CheckActive();
    // Every remaining packet is fetched first, so the last record is the true last one.
    FetchAll();
    SetCursor(static_cast<int>(records_.size()) - 1);
    eof_ = true;
    bof_ = records_.empty();
}

int TClientDataSet::RecordCount() {
    if (!Active()) return 0;
    // Fetches every remaining packet to count the rows, which is why this method is not const.
    FetchAll();
    return static_cast<int>(records_.size());
}

// Counts from 1; 0 means closed or no current record.
int TClientDataSet::RecNo() const { return Active() && cursor_ >= 0 ? cursor_ + 1 : 0; }

TField& TClientDataSet::Fields(int index) const {
    if (index < 0 || index >= FieldCount()) throw EDatabaseError(Name() + ": field index out of range");
    return *fields_[index];
}

std::vector<TField*> TClientDataSet::Fields() const {
    std::vector<TField*> fields;
    for (const auto& field : fields_) fields.push_back(field.get());
    return fields;
}

TField& TClientDataSet::AddField(const std::string& name, TFieldType type) {
    if (Active()) throw EDatabaseError(Name() + ": fields can only be added to a closed dataset");
    if (FindField(name)) throw EDatabaseError(Name() + ": duplicate field name '" + name + "'");
    // A persistent field has column -1 until Load assigns one, so it must be added before the
    // dataset opens.
    fields_.push_back(std::make_unique<TField>(*this, -1, name, type));
    fields_.back()->persistent_ = true;
    return *fields_.back();
}

TField* TClientDataSet::FindField(const std::string& name) const {
    for (const auto& field : fields_)
        if (SameText(field->FieldName(), name)) return field.get();
    return nullptr;
}

TField& TClientDataSet::FieldByName(const std::string& name) const {
    if (TField* field = FindField(name)) return *field;
    throw EDatabaseError(Name() + ": field '" + name + "' not found");
}

bool TClientDataSet::Locate(const std::string& keyFields, const Variant& keyValues, uint32_t options) {
    CheckActive();
    if (state_ == TDataSetState::Edit) Post();
    const std::vector<int> fields = FieldIndexes(keyFields);
    if (fields.empty()) throw EDatabaseError(Name() + ": no key fields to locate on");
    std::vector<Variant> keys;
    // A single key field takes keyValues as it is, unless keyValues is a one-element array; that
    // array goes through the else branch and is unwrapped. Several fields need an array of exactly
    // that size, for example ArrayOf({"Smith", "Paris"}) for "Name;City".
    if (fields.size() == 1 && !(keyValues.isArray() && keyValues.array().size() == 1)) {
        keys.push_back(keyValues);
    } else {
        if (!keyValues.isArray() || keyValues.array().size() != fields.size())
            throw EDatabaseError(Name() + ": " + std::to_string(fields.size()) + " key values expected");
        keys = keyValues.array().items();
    }
    auto find = [&] {
        // Scans in current index order and stops at the first match. The cursor does not move when
        // nothing matches.
        for (size_t r = 0; r < records_.size(); ++r) {
            bool all = true;
            for (size_t k = 0; all && k < fields.size(); ++k)
                all = Matches(records_[r].values[fields[k]], keys[k], options);
            if (all) {
                cursor_ = static_cast<int>(r);
                bof_ = eof_ = false;
                return true;
            }
        }
        return false;
    };
    if (find()) return true;
    // Not among the records held: the ones still at the server come now, in
    // index order with the rest.
    if (!moreRecords_) return false;
    FetchAll();
    return find();
}

void TClientDataSet::Edit() {
    CheckActive();
    // Editing again keeps the pending buffer.
    if (state_ == TDataSetState::Edit) return;
    if (records_.empty()) throw EDatabaseError(Name() + ": cannot perform this operation on an empty dataset");
    editBuffer_ = records_.at(cursor_).values;
    state_ = TDataSetState::Edit;
}

void TClientDataSet::Post() {
    if (state_ != TDataSetState::Edit) throw EDatabaseError(Name() + ": dataset not in edit mode");
    // The buffer is moved into the current record. The resort may move the record if an index
    // field changed, and the cursor follows it by serial.
    records_.at(cursor_).values = std::move(editBuffer_);
    editBuffer_.clear();
    state_ = TDataSetState::Browse;
    SortKeepingCursor();
}

void TClientDataSet::Cancel() {
    // Outside edit mode this does nothing. Otherwise the buffer is dropped and the record stays
    // unchanged.
    if (state_ != TDataSetState::Edit) return;
    editBuffer_.clear();
    state_ = TDataSetState::Browse;
}

}  // namespace kw
