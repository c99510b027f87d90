// The lookup window's chooser: a modal dialog listing the rows of a lookup,
// narrowed as the user types into its filter, from which the user takes one
// row, or several into a second list.
//
// Components (names for scripted answers): "edFilter" (the typed filter: a
// row matches when its code or name contains it, without regard to case; Up
// and Down move through the rows), "lblColumns" (the headings), "lstRows"
// (the matching rows, the first ShownRowLimit of them), "lblCount" (how many
// rows match and how many show), for several rows "lstChosen" with "btnAdd"
// and "btnRemove", and "btnOk" and "btnCancel". A double click on a row
// takes it (several rows: adds it to the chosen list).
#pragma once

#include <string>
#include <vector>

#include "host/LookupFilter.h"
#include "host/LookupTables.h"
#include "platform/ui/Forms.h"

namespace kw {

class TEdit;
class TLabel;
class TListBox;

class TfrmShellLookup : public TForm {
    KW_CLASS(TfrmShellLookup)
public:
    // At most this many matching rows are listed; typing narrows the rest
    // into view. Only listed rows are converted for the screen, so a large
    // table opens and narrows quickly.
    static constexpr int ShownRowLimit = 1000;

    // rows: UTF-8 column texts, the code first and the name second; current:
    // the caller's text, whose row is selected first when it is listed
    // (matched on the code, then as its beginning).
    TfrmShellLookup(TComponent* owner, const TLookupSpec& spec, std::vector<std::vector<std::string>> rows,
                    bool multiSelect, const std::string& current);

    // The rows taken (indices into the rows given), in the order taken;
    // without multi-select, or when nothing was added to the chosen list,
    // the highlighted row.
    std::vector<int> ChosenRows() const;
    // How many rows match the filter, and how many of them are listed.
    int MatchingRows() const { return static_cast<int>(matching_.size()); }
    int ShownRows() const;
    bool MultiSelect() const { return chosen_ != nullptr; }
    // Takes the listed rows at these positions as a user would (highlight,
    // add when several may be taken) and presses OK; false, leaving the
    // dialog open, when a position is not listed, or when several are given
    // and only one row may be taken.
    bool TakeShownRows(const std::vector<int>& positions);

private:
    void ApplyFilter();
    void FilterKeyDown(uint16_t& key);
    void AddSelected();
    void RemoveSelected();
    std::vector<std::vector<std::string>> rows_;
    TEdit* filter_ = nullptr;
    TListBox* list_ = nullptr;
    TLabel* count_ = nullptr;
    TListBox* chosen_ = nullptr;
    TLookupFilter matcher_;
    std::vector<int> matching_;  // the rows that match, in order; the list shows the first of them
    std::vector<int> chosenIndices_;
};

// Shows the chooser modally; the chosen rows, none when cancelled.
std::vector<int> ChooseLookupRows(const TLookupSpec& spec, std::vector<std::vector<std::string>> rows, bool multiSelect,
                                  const std::string& current);

}  // namespace kw
