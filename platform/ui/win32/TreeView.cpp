#include "TreeView.h"

#include <windowsx.h>

namespace win32forms {

namespace {
LRESULT send(HWND tree, UINT message, WPARAM w = 0, LPARAM l = 0) {
    return SendMessageW(tree, message, w, l);
}

HTREEITEM next(HWND tree, HTREEITEM from, UINT relation) {
    return reinterpret_cast<HTREEITEM>(send(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(from)));
}

// The item after this one in display order, depth first, whether expanded or not.
HTREEITEM following(HWND tree, HTREEITEM from) {
    if (HTREEITEM child = next(tree, from, TVGN_CHILD)) return child;
    for (HTREEITEM at = from; at; at = next(tree, at, TVGN_PARENT))
        if (HTREEITEM sibling = next(tree, at, TVGN_NEXT)) return sibling;
    return nullptr;
}

bool hasCheckBoxes(HWND tree) {
    return GetWindowLongW(tree, GWL_STYLE) & TVS_CHECKBOXES;
}
} // namespace

// Check boxes are switched on after creation and before the first node: given at creation, the
// control makes their pictures only when it first paints, and then unchecks every node. Nodes with
// children show an expand button from the start, the top ones too, as the other backends show it.
TreeView::TreeView(const Context& c)
    : ControlBase(c, createChild(c, WC_TREEVIEWW,
                                 WS_TABSTOP | TVS_SHOWSELALWAYS | TVS_HASBUTTONS | TVS_LINESATROOT,
                                 WS_EX_CLIENTEDGE)),
      input_(live(), [this](HWND h, UINT m, WPARAM w, LPARAM l) { return watchInput(h, m, w, l); }) {
    if (c.spec.options & forms::CheckBoxes)
        SetWindowLongW(live(), GWL_STYLE, GetWindowLongW(live(), GWL_STYLE) | TVS_CHECKBOXES);
}

// The control does not own the image list it shows.
TreeView::~TreeView() {
    if (live()) send(live(), TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
}

HTREEITEM TreeView::item(Node n) const {
    return live() && n >= 0 && n < int(items_.size()) ? items_[n] : nullptr;
}

TreeView::Node TreeView::nodeOf(HTREEITEM i) const {
    const auto found = nodes_.find(i);
    return found == nodes_.end() ? -1 : found->second;
}

bool TreeView::checked(HTREEITEM i) const {
    const auto state = UINT(send(live(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(i), TVIS_STATEIMAGEMASK));
    return (state & TVIS_STATEIMAGEMASK) >> 12 == 2;
}

void TreeView::clear() {
    if (!live()) return;
    send(live(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    items_.clear();
    nodes_.clear();
}

TreeView::Node TreeView::addNode(Node parent, std::string_view text, int picture) {
    if (!live() || (parent != -1 && !item(parent))) return -1;
    std::wstring t = wide(text);
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent == -1 ? TVI_ROOT : item(parent);
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
    insert.item.pszText = t.data();
    // -1 would ask the parent for the picture each time, and the parent gives none.
    insert.item.iImage = insert.item.iSelectedImage = picture >= 0 ? picture : I_IMAGENONE;
    insert.item.stateMask = TVIS_STATEIMAGEMASK;
    insert.item.state = hasCheckBoxes(live()) ? INDEXTOSTATEIMAGEMASK(1) : 0;
    const auto added =
        reinterpret_cast<HTREEITEM>(send(live(), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    if (!added) return -1;
    const Node n = Node(items_.size());
    items_.push_back(added);
    nodes_.emplace(added, n);
    return n;
}

int TreeView::nodeCount() const {
    return live() ? int(send(live(), TVM_GETCOUNT)) : 0;
}

TreeView::Node TreeView::nodeAt(int index) const {
    if (!live() || index < 0) return -1;
    for (HTREEITEM i = next(live(), nullptr, TVGN_ROOT); i; i = following(live(), i))
        if (index-- == 0) return nodeOf(i);
    return -1;
}

std::string TreeView::nodeText(Node n) const {
    HTREEITEM i = item(n);
    if (!i) return {};
    for (int size = 256;; size *= 4) {
        std::wstring buffer(size, L'\0');
        TVITEMW it{};
        it.mask = TVIF_TEXT;
        it.hItem = i;
        it.pszText = buffer.data();
        it.cchTextMax = size;
        if (!send(live(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it))) return {};
        const std::size_t length = wcslen(buffer.c_str());
        if (int(length) < size - 1) return utf8(std::wstring_view(buffer.c_str(), length));
    }
}

TreeView::Node TreeView::parentOf(Node n) const {
    HTREEITEM i = item(n);
    return i ? nodeOf(next(live(), i, TVGN_PARENT)) : -1;
}

std::vector<TreeView::Node> TreeView::childrenOf(Node n) const {
    std::vector<Node> children;
    if (!live() || (n != -1 && !item(n))) return children;
    HTREEITEM first = n == -1 ? next(live(), nullptr, TVGN_ROOT) : next(live(), item(n), TVGN_CHILD);
    for (HTREEITEM i = first; i; i = next(live(), i, TVGN_NEXT))
        children.push_back(nodeOf(i));
    return children;
}

std::intptr_t TreeView::nodeValue(Node n) const {
    TVITEMW it{};
    it.mask = TVIF_PARAM;
    it.hItem = item(n);
    return it.hItem && send(live(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it)) ? it.lParam : 0;
}

void TreeView::setNodeValue(Node n, std::intptr_t value) {
    TVITEMW it{};
    it.mask = TVIF_PARAM;
    it.hItem = item(n);
    it.lParam = value;
    if (it.hItem) send(live(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it));
}

bool TreeView::nodeChecked(Node n) const {
    HTREEITEM i = item(n);
    return i && hasCheckBoxes(live()) && checked(i);
}

void TreeView::setNodeChecked(Node n, bool on) {
    TVITEMW it{};
    it.mask = TVIF_STATE;
    it.hItem = item(n);
    it.stateMask = TVIS_STATEIMAGEMASK;
    it.state = INDEXTOSTATEIMAGEMASK(on ? 2 : 1);
    if (it.hItem && hasCheckBoxes(live())) send(live(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it));
}

TreeView::Node TreeView::selectedNode() const {
    return live() ? nodeOf(next(live(), nullptr, TVGN_CARET)) : -1;
}

// The control reports a change by program as TVC_UNKNOWN, which notified() leaves to this call.
void TreeView::selectNode(Node n) {
    if (!live() || (n != -1 && !item(n)) || n == selectedNode()) return;
    send(live(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item(n)));
    if (HTREEITEM i = item(n)) send(live(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(i));
    raise(onSelectionChanged);
}

void TreeView::expandAll() {
    if (!live()) return;
    for (HTREEITEM i = next(live(), nullptr, TVGN_ROOT); i; i = following(live(), i))
        send(live(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(i));
}

void TreeView::setPictureGroup(const std::string& group) {
    if (!live()) return;
    ImageList pictures = imageListFrom(group, {16, 16});
    send(live(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(pictures.get()));
    pictures_ = std::move(pictures);
}

// Without lines the top nodes lose their buttons too, as the other backends leave the roots bare;
// deeper nodes keep theirs.
void TreeView::setHasLines(bool on) {
    if (!live()) return;
    const LONG lines = TVS_HASLINES | TVS_LINESATROOT;
    const LONG style = GetWindowLongW(live(), GWL_STYLE);
    SetWindowLongW(live(), GWL_STYLE, on ? style | lines : style & ~lines);
    InvalidateRect(live(), nullptr, TRUE);
}

// The selected node keeps the selection colours while the focus is elsewhere, as the other backends
// show it, instead of the faint face colour the control gives it then.
LRESULT TreeView::notified(const NMHDR& h) {
    if (h.code == NM_CUSTOMDRAW) {
        auto& draw = const_cast<NMTVCUSTOMDRAW&>(reinterpret_cast<const NMTVCUSTOMDRAW&>(h));
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        const auto node = reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec);
        if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && node == next(live(), nullptr, TVGN_CARET)) {
            draw.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
            draw.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
        }
        return CDRF_DODEFAULT;
    }
    if (h.code == TVN_SELCHANGEDW || h.code == TVN_SELCHANGEDA) {
        const UINT action = reinterpret_cast<const NMTREEVIEWW&>(h).action;
        if (action == TVC_BYMOUSE || action == TVC_BYKEYBOARD) raise(onSelectionChanged);
    }
    return 0;
}

// The node whose check box a mouse or key message may toggle: the one clicked on its box, or the
// selected one for the keyboard.
HTREEITEM TreeView::inputTarget(UINT message, LPARAM l) const {
    if (message == WM_KEYDOWN || message == WM_CHAR) return next(live(), nullptr, TVGN_CARET);
    TVHITTESTINFO hit{};
    hit.pt = {GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    send(live(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    return hit.flags & TVHT_ONITEMSTATEICON ? hit.hItem : nullptr;
}

// The control toggles a check box without telling its parent in every version, so the node's state
// is compared around each input message that may toggle it.
LRESULT TreeView::watchInput(HWND h, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_CHAR: {
        if (!hasCheckBoxes(h)) break;
        HTREEITEM target = inputTarget(message, l);
        const bool before = target && checked(target);
        const LRESULT result = Subclass::original(h, message, w, l);
        if (target && live() && nodes_.count(target) && checked(target) != before)
            raise(onNodeChecked, nodeOf(target));
        return result;
    }
    }
    return Subclass::original(h, message, w, l);
}

} // namespace win32forms
