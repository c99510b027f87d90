/*
 * A tree of TTreeNode objects hangs from TTreeNodes. Each node owns its children_ vector, and the
 * collection owns roots_. TTreeView owns the collection and holds the selected node. The node
 * order across the whole tree is never stored: Count, Item and AbsoluteIndex flatten the tree
 * depth first on each call. Nodes are created only through Make and removed through
 * TTreeNodes::Delete, which keeps the selection valid, fires OnDeletion and repaints the view.
 */
#include "platform/ui/TreeViews.h"

#include <algorithm>

#include "platform/classes/ClassBuilder.h"

namespace kw {

KW_BEGIN_CLASS(TTreeNode, TPersistent)
KW_END_CLASS(TTreeNode)

TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent) : owner_(owner), parent_(parent) {}

TTreeNode::~TTreeNode() {
    // Each child's links are cleared before it is freed, so the freed subtree holds no pointers
    // into the nodes above it.
    for (TTreeNode* child : children_) {
        child->parent_ = nullptr;
        child->owner_ = nullptr;
        delete child;
    }
}

// The view is reached in two hops, through the owning collection. A detached node has no view.
TTreeView* TTreeNode::TreeView() const { return owner_ ? owner_->owner_ : nullptr; }

void TTreeNode::Expand(bool recurse) {
    expanded_ = true;
    if (recurse)
        for (TTreeNode* c : children_) c->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
    expanded_ = false;
    if (recurse)
        for (TTreeNode* c : children_) c->Collapse(true);
}

int TTreeNode::Index() const {
    if (!owner_) return -1;
    // The siblings are the parent's children, or the roots when parent_ is null.
    auto& siblings = owner_->SiblingsOf(parent_);
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

int TTreeNode::Level() const {
    int level = 0;
    // Roots are at level 0. For example, a root's grandchild counts two parents and gives 2.
    for (TTreeNode* p = parent_; p; p = p->parent_) ++level;
    return level;
}

// The position in the same depth-first order that TTreeNodes::Item uses, found by scanning from
// the start.
int TTreeNode::AbsoluteIndex() const {
    if (!owner_) return -1;
    for (int i = 0; i < owner_->Count(); ++i)
        if (owner_->Item(i) == this) return i;
    return -1;
}

bool TTreeNode::Selected() const { return TreeView() && TreeView()->Selected() == this; }

void TTreeNode::SetSelected(bool s) {
    TTreeView* view = TreeView();
    if (!view) return;
    // A deselect only clears the view's selection when this node holds it. Both paths go through
    // TTreeView::SetSelected, so OnChanging may refuse.
    if (s)
        view->SetSelected(this);
    else if (view->Selected() == this)
        view->SetSelected(nullptr);
}

TTreeNode* TTreeNode::GetNextSibling() const {
    if (!owner_) return nullptr;
    auto& siblings = owner_->SiblingsOf(parent_);
    int i = Index();
    // A null result marks the last sibling.
    return i + 1 < static_cast<int>(siblings.size()) ? siblings[i + 1] : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    if (!owner_) return nullptr;
    int i = Index();
    return i > 0 ? owner_->SiblingsOf(parent_)[i - 1] : nullptr;
}

void TTreeNode::Delete() {
    // A node still in a collection is removed through it, so the selection and OnDeletion are
    // handled. A detached node is simply freed.
    if (owner_)
        owner_->Delete(this);
    else
        delete this;
}

KW_BEGIN_CLASS(TTreeNodes, TPersistent)
KW_END_CLASS(TTreeNodes)

TTreeNodes::TTreeNodes(TTreeView* owner) : owner_(owner) {}

TTreeNodes::~TTreeNodes() {
    for (TTreeNode* root : roots_) {
        // Roots are freed here without OnDeletion or a repaint. Clearing owner_ keeps them from
        // referring to this collection as it goes away.
        root->owner_ = nullptr;
        delete root;
    }
}

// A reference is returned so that Make and Detach change the real list in place.
std::vector<TTreeNode*>& TTreeNodes::SiblingsOf(TTreeNode* parent) { return parent ? parent->children_ : roots_; }

namespace {
// Pre-order traversal: each node comes before its subtree. For roots A (with children B and C) and
// D, the order is A, B, C, D.
void Flatten(const std::vector<TTreeNode*>& nodes, std::vector<TTreeNode*>& out) {
    for (TTreeNode* n : nodes) {
        out.push_back(n);
        std::vector<TTreeNode*> children;
        for (int i = 0; i < n->Count(); ++i) children.push_back(n->Item(i));
        Flatten(children, out);
    }
}
}  // namespace

int TTreeNodes::Count() const {
    std::vector<TTreeNode*> all;
    Flatten(roots_, all);
    return static_cast<int>(all.size());
}

TTreeNode* TTreeNodes::Item(int index) const {
    std::vector<TTreeNode*> all;
    Flatten(roots_, all);
    if (index < 0 || index >= static_cast<int>(all.size()))
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return all[index];
}

TTreeNode* TTreeNodes::Make(TTreeNode* parent, size_t at, const std::string& text) {
    auto* node = new TTreeNode(this, parent);
    node->text_ = text;
    auto& siblings = SiblingsOf(parent);
    // Positions past the end are clamped, so at = 10 with 3 siblings appends the node.
    siblings.insert(siblings.begin() + std::min(at, siblings.size()), node);
    // owner_ must be a live view. TTreeView passes itself when it builds the collection.
    owner_->Invalidate();
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const std::string& text) {
    TTreeNode* parent = sibling ? sibling->parent_ : nullptr;
    return Make(parent, SiblingsOf(parent).size(), text);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const std::string& text) {
    return Make(sibling ? sibling->parent_ : nullptr, 0, text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const std::string& text) {
    return Make(parent, SiblingsOf(parent).size(), text);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const std::string& text) { return Make(parent, 0, text); }

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const std::string& text) {
    if (!sibling) return Add(nullptr, text);
    // The new node takes the sibling's index, which pushes the sibling one place to the right.
    return Make(sibling->parent_, sibling->Index(), text);
}

void TTreeNodes::Detach(TTreeNode* node) {
    auto& siblings = SiblingsOf(node->parent_);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
}

void TTreeNodes::Delete(TTreeNode* node) {
    if (!node) return;
    // The walk goes up from the selected node. If the deleted node is the selection or one of its
    // ancestors, the selection is cleared without any OnChanging or OnChange.
    for (TTreeNode* p = owner_->selected_; p; p = p->parent_)
        if (p == node) {
            owner_->selected_ = nullptr;
            break;
        }
    while (!node->children_.empty()) Delete(node->children_.back());
    owner_->OnDeletion(owner_, node);
    Detach(node);
    // owner_ is cleared so the node counts as detached while it is destroyed. It has no children
    // left by this point.
    node->owner_ = nullptr;
    delete node;
    owner_->Invalidate();
}

void TTreeNodes::Clear() {
    BeginUpdate();
    while (!roots_.empty()) Delete(roots_.back());
    EndUpdate();
}

KW_BEGIN_CLASS(TTreeView, TWinControl)
b.Prop("ReadOnly", &TTreeView::ReadOnly, &TTreeView::SetReadOnly);
b.Prop("HideSelection", &TTreeView::HideSelection, &TTreeView::SetHideSelection);
b.Prop("ShowLines", &TTreeView::ShowLines, &TTreeView::SetShowLines);
b.Prop("ShowRoot", &TTreeView::ShowRoot, &TTreeView::SetShowRoot);
b.Prop("ShowButtons", &TTreeView::ShowButtons, &TTreeView::SetShowButtons);
b.Prop("AutoExpand", &TTreeView::AutoExpand, &TTreeView::SetAutoExpand);
b.Prop("Images", &TTreeView::Images, &TTreeView::SetImages);
b.Event("OnChange", "TTVChangedEvent", &TTreeView::OnChange);
b.Event("OnChanging", "TTVChangingEvent", &TTreeView::OnChanging);
b.Event("OnDeletion", "TTVChangedEvent", &TTreeView::OnDeletion);
b.Creatable();
KW_END_CLASS(TTreeView)

TTreeView::TTreeView(TComponent* owner) : TWinControl(owner), items_(new TTreeNodes(this)) {
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
}

TTreeView::~TTreeView() {
    BeforeDestruction();
    delete items_;
}

// Reselecting the current node fires no events. A refusal from OnChanging leaves the selection as
// it was, and OnChange fires only after the change is made.
void TTreeView::SetSelected(TTreeNode* node) {
    if (node == selected_) return;
    bool allow = true;
    OnChanging(this, node, allow);
    if (!allow) return;
    selected_ = node;
    OnChange(this, node);
}

void TTreeView::SetImages(TImageList* i) {
    images_ = i;
    if (i) i->FreeNotification(this);
}

void TTreeView::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == images_) images_ = nullptr;
}

}  // namespace kw
