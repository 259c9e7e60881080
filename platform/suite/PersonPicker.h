// The personnel picker: departments as a tree, or persons as a list, with check boxes.
#pragma once

#include "store/Db.h"

#include <string>

namespace standin {

struct PickerRequest {
    std::string title;
    std::string preselection; // ids of the current selection, each followed by ","
    std::string kind;         // 分类项 of the departments
    bool departments = false;
};

// The chosen personmanage_sort ids (departments) or employee numbers (persons), each followed by
// ","; empty when cancelled or nothing was chosen. The forms observer may answer the dialog
// "添加人员" (detail: the title, the preselection and the 分类项 of the departments, one a line)
// in place of the user.
std::string pickPersons(store::Connection, const PickerRequest&);

} // namespace standin
