#include "remote_exposure.h"

#include <QCoreApplication>
#include <QHostAddress>

bool isLoopbackBind(const QString& bind) {
    const QHostAddress address(bind.trimmed());
    return !address.isNull() && address.isLoopback();
}

QString exposureWarning(const RemoteSettings& settings) {
    if (!settings.enabled || isLoopbackBind(settings.bind))
        return {};
    const QHostAddress address(settings.bind.trimmed());
    const bool everywhere =
        address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6 || address == QHostAddress::Any;
    QString text =
        everywhere
            ? QCoreApplication::translate("Remote",
                                          "注意：远程控制在本机所有网络地址上监听（%1），同一网络中的任何人都能连接")
            : QCoreApplication::translate("Remote", "注意：远程控制在网络地址 %1 上监听，同一网络中的任何人都能连接");
    text = text.arg(settings.bind.trimmed());
    text += settings.viewerNeedsToken ? QCoreApplication::translate("Remote", "（查看和控制都需要令牌）。")
                                      : QCoreApplication::translate("Remote", "并查看计时（控制需要令牌）。");
    if (settings.oscPort > 0)
        text +=
            QCoreApplication::translate("Remote", "OSC（UDP 端口 %1）没有令牌保护：网络中的任何人都能用它控制计时。")
                .arg(settings.oscPort);
    return text;
}
