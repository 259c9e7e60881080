// 任务信件控制器: the letter window's logic — preparing it for its mode, loading a new or a stored
// letter, new letters and replies, saving drafts, sending, and the state change a sent request makes.
#pragma once

#include "forms/Forms.h"
#include "operations/Letters.h"

#include <optional>
#include <string>

namespace reading {

class 任务信件控制器 {
  public:
    任务信件控制器();

    // Binds the controls of a newly created letter window; unbind() when it goes.
    void bind(forms::Window& window);
    void unbind();

    void 初始化信件窗口();
    void 执行保存按钮();
    void 执行发送按钮();
    void 载入信件();
    // Sends the letter or saves it as a draft. A sent request changes the writer's assignment in
    // the same transaction: the letter and its state change are stored together or not at all.
    operations::Written 写入信件(operations::LetterWriting);

  private:
    // The message's extra text when the title or content cannot be stored as typed.
    std::optional<std::string> whyUnstorable() const;
    void loadNewLetter();
    void loadStoredLetter();
    void stopLoading();
    void unreadable();
    void prepareReply();
    void prepareComposing();
    void closeWindow();

    forms::Edit* 编辑框_发布时间_ = nullptr;
    forms::Edit* 编辑框_任务状态_ = nullptr;
    forms::Edit* 编辑框_所属任务_ = nullptr;
    forms::Edit* 编辑框_标题_ = nullptr;
    forms::Edit* 编辑框_内容_ = nullptr;
    forms::ImageButton* 超级按钮_发送_ = nullptr;
    forms::ImageButton* 超级按钮_保存_ = nullptr;
    forms::ImageButton* 超级按钮_退出_ = nullptr;
    forms::Label* 透明标签_时间_ = nullptr;
};

} // namespace reading
