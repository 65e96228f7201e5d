// Expanding and collapsing runs of tree nodes around the selected node, each with every node
// below it. Nothing happens without a tree or a selected node.
#pragma once

#include <QTreeWidget>

// Expands the selected node and every node below it.
void TreeView_Expand_Current(QTreeWidget* TreeView);
// Collapses the selected node and every node below it.
void TreeView_Collapse_Current(QTreeWidget* TreeView);
// Expands the selected node and each sibling before it, each with every node below it.
void TreeView_Expand_Upper(QTreeWidget* TreeView);
// Collapses the selected node and each sibling before it, each with every node below it.
void TreeView_Collapse_Upper(QTreeWidget* TreeView);
// Expands the selected node and each sibling after it, each with every node below it.
void TreeView_Expand_Lower(QTreeWidget* TreeView);
// Collapses the selected node and each sibling after it, each with every node below it.
void TreeView_Collapse_Lower(QTreeWidget* TreeView);
