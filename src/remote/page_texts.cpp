#include "page_texts.h"

#include "translations.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>

namespace {

constexpr const char* kContext = "PageTexts";

// Each text by the key the pages use (data-text, data-label, data-placeholder, Horavox.t()).
const struct {
    const char* key;
    const char* text;
} kTexts[] = {
    {"link", QT_TRANSLATE_NOOP("PageTexts", "连接中断")},
    {"controlTitle", QT_TRANSLATE_NOOP("PageTexts", "Horavox 控制")},
    {"token", QT_TRANSLATE_NOOP("PageTexts", "令牌")},
    {"ok", QT_TRANSLATE_NOOP("PageTexts", "确定")},
    {"timing", QT_TRANSLATE_NOOP("PageTexts", "计时")},
    {"runControls", QT_TRANSLATE_NOOP("PageTexts", "计时控制")},
    {"start", QT_TRANSLATE_NOOP("PageTexts", "开始")},
    {"stop", QT_TRANSLATE_NOOP("PageTexts", "停止")},
    {"pause", QT_TRANSLATE_NOOP("PageTexts", "暂停")},
    {"continue", QT_TRANSLATE_NOOP("PageTexts", "继续")},
    {"reset", QT_TRANSLATE_NOOP("PageTexts", "清零")},
    {"adjust", QT_TRANSLATE_NOOP("PageTexts", "调整时间")},
    {"minusMinute", QT_TRANSLATE_NOOP("PageTexts", "−1 分钟")},
    {"plusMinute", QT_TRANSLATE_NOOP("PageTexts", "+1 分钟")},
    {"stages", QT_TRANSLATE_NOOP("PageTexts", "阶段选择")},
    {"stageNumber", QT_TRANSLATE_NOOP("PageTexts", "阶段 %1")},
    {"messageToSpeaker", QT_TRANSLATE_NOOP("PageTexts", "给讲者的消息")},
    {"message", QT_TRANSLATE_NOOP("PageTexts", "消息")},
    {"send", QT_TRANSLATE_NOOP("PageTexts", "发送")},
    {"clear", QT_TRANSLATE_NOOP("PageTexts", "清除")},
    {"changeToken", QT_TRANSLATE_NOOP("PageTexts", "更换令牌")},
    {"enterToken", QT_TRANSLATE_NOOP("PageTexts", "请输入令牌")},
    {"enterTokenFirst", QT_TRANSLATE_NOOP("PageTexts", "请输入令牌（在计时器的 设置 → 远程 中）")},
    {"enterNewToken", QT_TRANSLATE_NOOP("PageTexts", "请输入新的令牌")},
    {"wrongToken", QT_TRANSLATE_NOOP("PageTexts", "令牌不对，请重新输入")},
    {"viewerNeedsToken", QT_TRANSLATE_NOOP("PageTexts", "查看需要令牌，请输入")},
    {"tokenSaved", QT_TRANSLATE_NOOP("PageTexts", "令牌已保存")},
    {"commandFailed", QT_TRANSLATE_NOOP("PageTexts", "命令未执行（%1）")},
    {"notDelivered", QT_TRANSLATE_NOOP("PageTexts", "连接中断，命令未送达")},
    {"paused", QT_TRANSLATE_NOOP("PageTexts", "已暂停")},
    {"settingsOpen", QT_TRANSLATE_NOOP("PageTexts", "设置窗口已打开")},
    {"behind", QT_TRANSLATE_NOOP("PageTexts", "落后")},
    {"ahead", QT_TRANSLATE_NOOP("PageTexts", "提前")},
    {"onTime", QT_TRANSLATE_NOOP("PageTexts", "准时")},
    {"plannedEnd", QT_TRANSLATE_NOOP("PageTexts", "计划结束 %1")},
    {"projectedEnd", QT_TRANSLATE_NOOP("PageTexts", "预计结束 %1")},
    {"nextItem", QT_TRANSLATE_NOOP("PageTexts", "下一项")},
    {"rundown", QT_TRANSLATE_NOOP("PageTexts", "议程")},
    {"previousItem", QT_TRANSLATE_NOOP("PageTexts", "上一项")},
    {"load", QT_TRANSLATE_NOOP("PageTexts", "载入")},
    {"loadItem", QT_TRANSLATE_NOOP("PageTexts", "载入第 %1 项")},
    {"itemTitle", QT_TRANSLATE_NOOP("PageTexts", "标题")},
    {"speaker", QT_TRANSLATE_NOOP("PageTexts", "演讲人")},
    {"startsAt", QT_TRANSLATE_NOOP("PageTexts", "开始时间")},
    {"duration", QT_TRANSLATE_NOOP("PageTexts", "时长")},
};

} // namespace

Language pageLanguage(QByteArrayView acceptLanguage) {
    if (!LanguageFollowsSystem())
        return CurrentLanguage();
    return LanguageFromAcceptLanguage(acceptLanguage).value_or(CurrentLanguage());
}

QByteArray pageTextsScript(Language language) {
    QJsonObject texts;
    texts.insert(QStringLiteral("lang"),
                 language == Language::Chinese ? QStringLiteral("zh-CN") : QStringLiteral("en"));
    for (const auto& entry : kTexts)
        texts.insert(QLatin1StringView(entry.key), TranslateInto(language, kContext, entry.text));
    return "'use strict';\nconst HoravoxTexts = " + QJsonDocument(texts).toJson(QJsonDocument::Compact) + ";\n";
}
