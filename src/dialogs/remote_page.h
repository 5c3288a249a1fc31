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
class Settings;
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
    void load(const Settings& settings);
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
    QLabel* noCodesNote() const { return m_noCodesNote; }
    QLabel* tokenProblemNote() const { return m_tokenProblemNote; } // the reason a typed token is refused
    QLabel* exposureWarning() const { return m_exposureWarning; }   // the timer is reachable beyond this computer

    QCheckBox* enabled() const { return m_enabled; }
    QRadioButton* thisMachineOnly() const { return m_thisMachineOnly; }
    QRadioButton* wholeNetwork() const { return m_wholeNetwork; }
    QSpinBox* port() const { return m_port; }
    QLineEdit* token() const { return m_token; }
    QPushButton* copyTokenButton() const { return m_copyToken; }
    QPushButton* newTokenButton() const { return m_newToken; }
    QCheckBox* viewerNeedsToken() const { return m_viewerNeedsToken; }
    QCheckBox* tokenInCode() const { return m_tokenInCode; }
    QSpinBox* oscPort() const { return m_oscPort; }
    QLineEdit* oscFeedback() const { return m_oscFeedback; }
    QLabel* oscNote() const { return m_oscNote; }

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
    QLabel* m_noCodesNote = nullptr;
    QLabel* m_tokenProblemNote = nullptr;
    QLabel* m_exposureWarning = nullptr;
    QCheckBox* m_enabled = nullptr;
    QRadioButton* m_thisMachineOnly = nullptr;
    QRadioButton* m_wholeNetwork = nullptr;
    QSpinBox* m_port = nullptr;
    QLineEdit* m_token = nullptr;
    QPushButton* m_copyToken = nullptr;
    QPushButton* m_newToken = nullptr;
    QCheckBox* m_viewerNeedsToken = nullptr;
    QCheckBox* m_tokenInCode = nullptr;
    QSpinBox* m_oscPort = nullptr;
    QLineEdit* m_oscFeedback = nullptr;
    QLabel* m_oscNote = nullptr;
    QWidget* m_addressBox = nullptr;
    QVBoxLayout* m_addressLayout = nullptr;
    QList<ShownAddress> m_shown;
};
