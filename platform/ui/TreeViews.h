// Tree views: nodes in a tree, one selected.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/ImgList.h"

namespace kw {

class TTreeNodes;
class TTreeView;

class TTreeNode : public TPersistent {
    KW_CLASS(TTreeNode)
public:
    TTreeNode(TTreeNodes* owner, TTreeNode* parent);
    ~TTreeNode() override;
    // Null once the node is detached; Delete and the destructors set this.
    TTreeNodes* Owner() const { return owner_; }
    TTreeView* TreeView() const;
    const std::string& Text() const { return text_; }
    void SetText(const std::string& t) { text_ = t; }
    // An untyped user pointer. The node stores it and does not free it.
    void* Data() const { return data_; }
    void SetData(void* d) { data_ = d; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i) { imageIndex_ = i; }
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int i) { selectedIndex_ = i; }
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int i) { stateIndex_ = i; }
    // Null for a root.
    TTreeNode* Parent() const { return parent_; }
    // This counts direct children only. TTreeNodes::Count counts the whole tree.
    int Count() const { return static_cast<int>(children_.size()); }
    // at() throws std::out_of_range for a bad index.
    TTreeNode* Item(int index) const { return children_.at(index); }
    bool HasChildren() const { return !children_.empty(); }
    bool Expanded() const { return expanded_; }
    // This changes only this node. Expand and Collapse with recurse set the same flag on the whole
    // subtree.
    void SetExpanded(bool e) { expanded_ = e; }
    void Expand(bool recurse);
    void Collapse(bool recurse);
    int Index() const;
    int Level() const;
    // The position in the depth-first order of the whole tree, or -1 when detached.
    int AbsoluteIndex() const;
    bool Selected() const;
    void SetSelected(bool s);
    TTreeNode* GetFirstChild() const { return children_.empty() ? nullptr : children_.front(); }
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // Frees this node and its whole subtree.
    void Delete();

private:
    friend class TTreeNodes;
    // The collection this node belongs to. TTreeNodes, as a friend, clears it before freeing.
    TTreeNodes* owner_;
    TTreeNode* parent_;
    // The node owns these children and frees them with itself.
    std::vector<TTreeNode*> children_;
    std::string text_;
    void* data_ = nullptr;
    // The three image indices start at -1, which means no image is set. The view's Images list
    // supplies the images.
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
    int stateIndex_ = -1;
    bool expanded_ = false;
};

class TTreeNodes : public TPersistent {
    KW_CLASS(TTreeNodes)
public:
    explicit TTreeNodes(TTreeView* owner);
    ~TTreeNodes() override;
    TTreeView* Owner() const { return owner_; }
    // All nodes, depth first.
    int Count() const;
    // Throws EListError when the index is outside 0..Count()-1.
    TTreeNode* Item(int index) const;
    TTreeNode* GetFirstNode() const { return roots_.empty() ? nullptr : roots_.front(); }
    // A node after the last sibling of Sibling (a root when Sibling is none).
    TTreeNode* Add(TTreeNode* sibling, const std::string& text);
    // Puts the node first among the siblings of Sibling, or first among the roots when Sibling is
    // null.
    TTreeNode* AddFirst(TTreeNode* sibling, const std::string& text);
    // Appends under Parent, or as a root when Parent is null.
    TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
    TTreeNode* AddChildFirst(TTreeNode* parent, const std::string& text);
    // Puts the node just before Sibling. With a null Sibling the node is appended as a root.
    TTreeNode* Insert(TTreeNode* sibling, const std::string& text);
    void Delete(TTreeNode* node);
    void Clear();
    void BeginUpdate() { ++updateCount_; }
    // The counter never drops below zero, so an extra EndUpdate has no effect.
    void EndUpdate() {
        if (updateCount_ > 0) --updateCount_;
    }

private:
    friend class TTreeNode;
    std::vector<TTreeNode*>& SiblingsOf(TTreeNode* parent);
    TTreeNode* Make(TTreeNode* parent, size_t at, const std::string& text);
    void Detach(TTreeNode* node);
    TTreeView* owner_;
    // The top-level nodes, which this collection owns.
    std::vector<TTreeNode*> roots_;
    int updateCount_ = 0;
};

using TTVChangedEvent = TEvent<TObject*, TTreeNode*>;
using TTVChangingEvent = TEvent<TObject*, TTreeNode*, bool&>;

class TTreeView : public TWinControl {
    KW_CLASS(TTreeView)
public:
    explicit TTreeView(TComponent* owner);
    ~TTreeView() override;
    // The view owns this collection and frees it in its destructor.
    TTreeNodes* Items() const { return items_; }
    // This may be null. TTreeNodes::Delete clears it when the selected node or one of its
    // ancestors is removed.
    TTreeNode* Selected() const { return selected_; }
    // OnChanging may refuse; then OnChange.
    void SetSelected(TTreeNode* node);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool r) { readOnly_ = r; }
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool h) { hideSelection_ = h; }
    bool ShowLines() const { return showLines_; }
    void SetShowLines(bool s) { showLines_ = s; }
    bool ShowRoot() const { return showRoot_; }
    void SetShowRoot(bool s) { showRoot_ = s; }
    bool ShowButtons() const { return showButtons_; }
    void SetShowButtons(bool s) { showButtons_ = s; }
    bool AutoExpand() const { return autoExpand_; }
    void SetAutoExpand(bool a) { autoExpand_ = a; }
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* i);
    bool FocusOnClick() const override { return true; }
    bool WantsCharacters() const override { return true; }

    TTVChangedEvent OnChange;
    // A handler sets the bool to false to keep the current selection.
    TTVChangingEvent OnChanging;
    // Fires once for each node removed through TTreeNodes::Delete, children first, before the node
    // is freed.
    TTVChangedEvent OnDeletion;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TTreeNodes;
    friend class TTreeNode;
    TTreeNodes* items_;
    TTreeNode* selected_ = nullptr;
    bool readOnly_ = false;
    bool hideSelection_ = true;
    bool showLines_ = true;
    bool showRoot_ = true;
    bool showButtons_ = true;
    bool autoExpand_ = false;
    TImageList* images_ = nullptr;
};

}  // namespace kw
