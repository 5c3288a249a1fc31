#pragma once

#include "remote_addresses.h"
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
// pages, their token and OSC) and, while remote control is on, the viewer and
// control addresses: with a QR code each where a phone can open them, as text
// only where just this machine can, and a line saying why a phone gets none.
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

    // One shown address: its text and its QR code (none for an address only
    // this machine can open).
    struct ShownAddress {
        QLineEdit* url;
        QrCodeWidget* code;
    };
    const QList<ShownAddress>& shownAddresses() const { return m_shown; }
    // Why a phone has no code to scan; hidden while there are codes.
    QLabel* lbl_NoCodes = nullptr;
    QLabel* lbl_TokenProblem = nullptr; // the reason a typed token is refused
    QLabel* lbl_Exposure = nullptr;     // the timer is reachable beyond this computer

    QCheckBox* cb_RemoteEnabled = nullptr;
    QRadioButton* RB_RemoteLocal = nullptr;
    QRadioButton* RB_RemoteLan = nullptr;
    QSpinBox* edt_RemotePort = nullptr;
    QLineEdit* edt_RemoteToken = nullptr;
    QPushButton* btn_CopyToken = nullptr;
    QPushButton* btn_NewToken = nullptr;
    QCheckBox* cb_ViewerNeedsToken = nullptr;
    QCheckBox* cb_TokenInCode = nullptr;
    QSpinBox* edt_OscPort = nullptr;
    QLineEdit* edt_OscFeedback = nullptr;
    QLabel* lbl_OscNote = nullptr;

private:
    QString shownBind() const;
    void enabledClick();
    void tokenEdited();
    static QString noCodesReason(PhoneAccess access);
    void copyToken();
    void showAddresses();
    void showWarnings();
    void addAddress(const QString& title, const QString& host, const QString& url, bool withCode);

    RemoteSettings m_loaded;
    QWidget* m_addressBox = nullptr;
    QVBoxLayout* m_addressLayout = nullptr;
    QList<ShownAddress> m_shown;
};
