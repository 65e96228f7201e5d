#include "M_TreeView_Ope.h"

namespace {

void SetExpandedAll(QTreeWidgetItem* item, bool expanded) {
    item->setExpanded(expanded);
    for (int i = 0; i < item->childCount(); ++i) SetExpandedAll(item->child(i), expanded);
}

// The selected node's siblings (itself included) before (upper) or after it.
void ForRun(QTreeWidget* tree, bool upper, bool expanded) {
    if (!tree || !tree->currentItem()) return;
    QTreeWidgetItem* node = tree->currentItem();
    QTreeWidgetItem* parent = node->parent();
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    const int at = parent ? parent->indexOfChild(node) : tree->indexOfTopLevelItem(node);
    const int from = upper ? 0 : at;
    const int to = upper ? at : count - 1;
    for (int i = from; i <= to; ++i) SetExpandedAll(parent ? parent->child(i) : tree->topLevelItem(i), expanded);
}

}  // namespace

void TreeView_Expand_Current(QTreeWidget* TreeView) {
    if (TreeView && TreeView->currentItem()) SetExpandedAll(TreeView->currentItem(), true);
}

void TreeView_Collapse_Current(QTreeWidget* TreeView) {
    if (TreeView && TreeView->currentItem()) SetExpandedAll(TreeView->currentItem(), false);
}

void TreeView_Expand_Upper(QTreeWidget* TreeView) { ForRun(TreeView, true, true); }
void TreeView_Collapse_Upper(QTreeWidget* TreeView) { ForRun(TreeView, true, false); }
void TreeView_Expand_Lower(QTreeWidget* TreeView) { ForRun(TreeView, false, true); }
void TreeView_Collapse_Lower(QTreeWidget* TreeView) { ForRun(TreeView, false, false); }
