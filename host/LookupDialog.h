// The lookup window's chooser: a modal dialog listing the rows of a lookup,
// narrowed as the user types into its filter, from which the user takes one
// row, or several into a second list.
//
// Components (names for scripted answers): "edFilter" (the typed filter: a
// row shows when its code or name contains it, without regard to case; Up
// and Down move through the rows), "lblColumns" (the headings), "lstRows"
// (the rows that show), for several rows "lstChosen" with "btnAdd" and
// "btnRemove", and "btnOk" and "btnCancel". A double click on a row takes it
// (several rows: adds it to the chosen list).
#pragma once

#include <string>
#include <vector>

#include "host/LookupFilter.h"
#include "host/LookupTables.h"
#include "platform/ui/Forms.h"

namespace kw {

class TEdit;
class TListBox;

class TfrmShellLookup : public TForm {
    KW_CLASS(TfrmShellLookup)
public:
    // rows: UTF-8 column texts, the code first and the name second; current:
    // the caller's text, whose row is selected first (matched on the code,
    // then as its beginning).
    TfrmShellLookup(TComponent* owner, const TLookupSpec& spec, const std::vector<std::vector<std::string>>& rows,
                    bool multiSelect, const std::string& current);

    // The rows taken (indices into the rows given), in the order taken;
    // without multi-select, or when nothing was added to the chosen list,
    // the highlighted row.
    std::vector<int> ChosenRows() const;
    // How many rows show after filtering.
    int ShownRows() const { return static_cast<int>(shown_.size()); }
    bool MultiSelect() const { return chosen_ != nullptr; }
    // Takes the showing rows at these positions as a user would (highlight,
    // add when several may be taken) and presses OK; false, leaving the
    // dialog open, when a position does not show, or when several are given
    // and only one row may be taken.
    bool TakeShownRows(const std::vector<int>& positions);

private:
    void ApplyFilter();
    void FilterKeyDown(uint16_t& key);
    void AddSelected();
    void RemoveSelected();
    TEdit* filter_ = nullptr;
    TListBox* rows_ = nullptr;
    TListBox* chosen_ = nullptr;
    std::vector<std::string> texts_;  // each row's text as the list shows it
    TLookupFilter matcher_;
    std::vector<int> shown_;  // the row behind each line of the list
    std::vector<int> chosenIndices_;
};

// Shows the chooser modally; the chosen rows, none when cancelled.
std::vector<int> ChooseLookupRows(const TLookupSpec& spec, const std::vector<std::vector<std::string>>& rows,
                                  bool multiSelect, const std::string& current);

// The text of one row as the lists show it.
std::string LookupRowText(const std::vector<std::string>& columns);

}  // namespace kw
