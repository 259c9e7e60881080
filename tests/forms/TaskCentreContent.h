// The task centre's tree and list as the pictures of every backend show them.
#pragma once

#include "forms/Forms.h"

namespace sample_content {

// The navigation tree: picture 0 on the headings, 1 on the folders, all expanded, 我的任务 selected.
inline void fillTaskTree(forms::TreeView& tree) {
    const auto root = tree.addNode(-1, "任务管理面板", 0);
    const auto mine = tree.addNode(root, "我的任务", 0);
    for (const char* state : {"未阅读任务", "未接受任务", "未完成任务", "待审核任务"})
        tree.addNode(mine, state, 1);
    const auto docs = tree.addNode(root, "我的文档", 0);
    for (const char* folder : {"发送的文件", "草稿的文件", "收到的文件"})
        tree.addNode(docs, folder, 1);
    tree.expandAll();
    tree.selectNode(mine);
}

// Three tasks under three columns, with grid lines and full-row selection; the second one ticked,
// the first one current.
inline void fillTaskList(forms::ListView& list) {
    list.addColumn("标题", 160);
    list.addColumn("发送人", 90);
    list.addColumn("日期", 120);
    list.addRow({"季度报表汇总", "张三", "2024-05-01"});
    list.addRow({"客户回访安排", "李四", "2024-05-02"});
    list.addRow({"年度预算编制", "王五", "2024-05-03"});
    list.setGridLines(true);
    list.setFullRowSelect(true);
    list.setRowChecked(1, true);
    list.setCurrentRow(0);
}

} // namespace sample_content
