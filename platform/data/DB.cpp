/*
 * Keeps each data link and its data source pointing at each other: the link holds the source, the
 * source holds the list of its links, and whichever is freed first unhooks itself from the other.
 * Nothing is pushed from the dataset itself; controls hear of a change only when someone calls
 * DataChanged on the source. The source also watches its dataset through free notification and
 * drops it when the dataset is freed.
 */
#include "platform/data/DB.h"

#include <algorithm>

#include "platform/classes/ClassBuilder.h"

namespace kw {

// ---------------------------------------------------------------- TDataLink

TDataLink::~TDataLink() {
    // Without this erase the source would later call DataChanged on a freed link.
    if (dataSource_) std::erase(dataSource_->links_, this);
}

void TDataLink::SetDataSource(TDataSource* source) {
    if (source == dataSource_) return;
    // Leaving the old source first keeps a link in at most one source's list; DataChanged then
    // runs even for a null source, so the control redraws empty.
    if (dataSource_) std::erase(dataSource_->links_, this);
    dataSource_ = source;
    if (source) source->links_.push_back(this);
    DataChanged();
}

TClientDataSet* TDataLink::DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

bool TDataLink::Active() const {
    TClientDataSet* dataSet = DataSet();
    return dataSet && dataSet->Active();
}

bool TDataLink::Editing() const { return dataSource_ && dataSource_->State() == TDataSetState::Edit; }

// ---------------------------------------------------------------- TDataSource

KW_BEGIN_CLASS(TDataSource, TComponent)
b.Prop("DataSet", &TDataSource::DataSet, &TDataSource::SetDataSet);
b.Event("OnDataChange", "TNotifyEvent", &TDataSource::OnDataChange);
b.Creatable();
KW_END_CLASS(TDataSource)

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

// The linked controls stay behind without a source and show no data.
TDataSource::~TDataSource() {
    // Each link's pointer is cleared first, so a link destroyed later does not erase itself from
    // this freed source's list.
    std::vector<TDataLink*> links = std::move(links_);
    links_.clear();
    for (TDataLink* link : links) {
        link->dataSource_ = nullptr;
        link->DataChanged();
    }
}

void TDataSource::SetDataSet(TClientDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    // Stops the old dataset's freeing from still reaching this source.
    if (dataSet_) dataSet_->RemoveFreeNotification(this);
    dataSet_ = dataSet;
    if (dataSet) dataSet->FreeNotification(this);
    DataChanged();
}

TDataSetState TDataSource::State() const { return dataSet_ ? dataSet_->State() : TDataSetState::Inactive; }

void TDataSource::DataChanged() {
    // During streaming the properties arrive in any order; Loaded calls DataChanged once when they
    // are all set.
    if (ComponentState() & csLoading) return;
    // A control may unlink itself while it is told.
    const std::vector<TDataLink*> links = links_;
    for (TDataLink* link : links)
        if (std::find(links_.begin(), links_.end(), link) != links_.end()) link->DataChanged();
    OnDataChange(this);
}

void TDataSource::Loaded() {
    TComponent::Loaded();
    DataChanged();
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Clears the pointer as the dataset is freed, so State and DataSet never reach it afterwards.
    if (operation == opRemove && component == dataSet_) {
        dataSet_ = nullptr;
        DataChanged();
    }
}

}  // namespace kw
