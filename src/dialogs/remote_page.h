#pragma once

#include "remote_settings.h"

#include <QHostAddress>
#include <QList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class QrCodeWidget;

// The page "远程" of the settings dialog: the REMOTE section (the browser
// pages, their token and OSC) and, for each address of the machine the server
// can be reached at, the viewer and control addresses with a QR code each.
class RemotePage : public QWidget {
    Q_OBJECT
public:
    explicit RemotePage(QWidget* parent = nullptr);

    void load(const RemoteSettings& settings);
    // The settings as shown.
    RemoteSettings settings() const;
    // Whether the shown settings differ from those loaded.
    bool changed() const { return settings() != m_loaded; }

    // The machine's addresses come from here; tests give their own.
    static void setAddressSource(std::function<QList<QHostAddress>()> source);

    // One shown address: its text and its QR code.
    struct ShownAddress {
        QLineEdit* url;
        QrCodeWidget* code;
    };
    const QList<ShownAddress>& shownAddresses() const { return m_shown; }

    QCheckBox* cb_RemoteEnabled = nullptr;
    QRadioButton* RB_RemoteLocal = nullptr;
    QRadioButton* RB_RemoteLan = nullptr;
    QSpinBox* edt_RemotePort = nullptr;
    QLineEdit* edt_RemoteToken = nullptr;
    QPushButton* btn_NewToken = nullptr;
    QCheckBox* cb_ViewerNeedsToken = nullptr;
    QSpinBox* edt_OscPort = nullptr;
    QLineEdit* edt_OscFeedback = nullptr;
    QLabel* lbl_OscNote = nullptr;

private:
    QString shownBind() const;
    void enabledClick();
    void showAddresses();
    void addAddress(const QString& title, const QString& host, const QString& url);

    RemoteSettings m_loaded;
    QWidget* m_addressBox = nullptr;
    QVBoxLayout* m_addressLayout = nullptr;
    QList<ShownAddress> m_shown;
};
