#include "osc_endpoint.h"

#include "http_listener.h"
#include "osc_arguments.h"
#include "remote_command.h"
#include "run_control.h"
#include "status_json.h"

#include <QNetworkDatagram>

#include <lo/lo.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {
constexpr QByteArrayView kPrefix("/horavox/");
// Commands are a few dozen bytes; a message of 500 characters fits easily.
constexpr qsizetype kMaxPacket = 16 * 1024;

struct MessageDeleter {
    void operator()(lo_message m) const { lo_message_free(m); }
};
using Message = std::unique_ptr<std::remove_pointer_t<lo_message>, MessageDeleter>;
} // namespace

// The first argument as a whole number, from any numeric OSC type.
std::optional<qint64> numberArgument(lo_message message) {
    if (lo_message_get_argc(message) < 1)
        return std::nullopt;
    const char type = lo_message_get_types(message)[0];
    lo_arg* arg = lo_message_get_argv(message)[0];
    switch (type) {
    case LO_INT32:
        return arg->i;
    case LO_INT64:
        return arg->h;
    case LO_FLOAT:
    case LO_DOUBLE: {
        const double d = type == LO_FLOAT ? double(arg->f) : arg->d;
        if (!std::isfinite(d) || std::fabs(d) > 2147483647.0)
            return std::nullopt;
        return qint64(std::lround(d));
    }
    default:
        return std::nullopt;
    }
}

std::optional<QString> textArgument(lo_message message) {
    if (lo_message_get_argc(message) < 1)
        return std::nullopt;
    const char type = lo_message_get_types(message)[0];
    if (type != LO_STRING && type != LO_SYMBOL)
        return std::nullopt;
    return QString::fromUtf8(&lo_message_get_argv(message)[0]->s);
}

QByteArray serialise(const char* path, lo_message message) {
    QByteArray bytes(qsizetype(lo_message_length(message, path)), Qt::Uninitialized);
    size_t size = size_t(bytes.size());
    lo_message_serialise(message, path, bytes.data(), &size);
    bytes.resize(qsizetype(size));
    return bytes;
}

OscEndpoint::OscEndpoint(RunControl& control, QObject* parent) : QObject(parent), m_control(control) {
    connect(&m_socket, &QUdpSocket::readyRead, this, &OscEndpoint::readDatagrams);
}

bool OscEndpoint::open(const QHostAddress& address, quint16 port, QString* whyNot) {
    close();
    if (m_socket.bind(address, port))
        return true;
    if (whyNot)
        *whyNot = describeSocketError(m_socket.error(), m_socket.errorString());
    return false;
}

void OscEndpoint::close() {
    m_socket.close();
}

void OscEndpoint::setFeedback(const QHostAddress& address, quint16 port) {
    m_feedbackAddress = address;
    m_feedbackPort = port;
}

void OscEndpoint::readDatagrams() {
    while (m_socket.hasPendingDatagrams()) {
        const qint64 size = m_socket.pendingDatagramSize();
        if (size < 0 || size > kMaxPacket) {
            m_socket.readDatagram(nullptr, 0); // drop it
            continue;
        }
        QByteArray packet(qsizetype(size), Qt::Uninitialized);
        const qint64 read = m_socket.readDatagram(packet.data(), size);
        if (read >= 0) {
            packet.resize(qsizetype(read));
            handlePacket(std::move(packet));
        }
    }
}

void OscEndpoint::handlePacket(QByteArray packet) {
    // liblo checks the whole packet (padding, string ends, argument sizes)
    // before anything in it is looked at; bundles are not taken.
    int result = 0;
    Message message(lo_message_deserialise(packet.data(), size_t(packet.size()), &result));
    if (!message)
        return;
    const QByteArrayView path(packet.constData(), qsizetype(::strnlen(packet.constData(), size_t(packet.size()))));
    if (!path.startsWith(kPrefix))
        return;
    if (handleRundownCommand(path.sliced(kPrefix.size()), message.get()))
        return;
    const CommandSpec* entry = findCommand(QString::fromLatin1(path.sliced(kPrefix.size())));
    if (!entry)
        return;
    Command command{entry->id, 0, {}};
    switch (entry->arg) {
    case ArgKind::None:
        break;
    case ArgKind::Stage:
    case ArgKind::Seconds: {
        const auto n = numberArgument(message.get());
        const bool valid = n && (entry->arg == ArgKind::Stage ? validStage(*n) : validSeconds(*n));
        if (!valid)
            return;
        command = commandWithNumber(*entry, int(*n));
        break;
    }
    case ArgKind::Text: {
        const auto text = textArgument(message.get());
        if (!text)
            return;
        command = commandWithText(*entry, *text);
        break;
    }
    }
    runCommand(m_control, command); // OSC has no answer; the feedback shows the outcome
}

void OscEndpoint::sendFeedback(const RunStatus& status) {
    if (!isOpen() || m_feedbackPort == 0 || m_feedbackAddress.isNull())
        return;
    const auto send = [this](const char* path, lo_message message) {
        m_socket.writeDatagram(serialise(path, message), m_feedbackAddress, m_feedbackPort);
        lo_message_free(message);
    };
    lo_message display = lo_message_new();
    lo_message_add_string(display, status.display.toUtf8().constData());
    send("/horavox/display", display);
    lo_message state = lo_message_new();
    lo_message_add_string(state, stateName(status.state).toUtf8().constData());
    send("/horavox/state", state);
    lo_message phase = lo_message_new();
    lo_message_add_string(phase, status.phase.toUtf8().constData());
    send("/horavox/phase", phase);
    lo_message overtime = lo_message_new();
    lo_message_add_int32(overtime, status.overtime ? 1 : 0);
    send("/horavox/overtime", overtime);
    lo_message locked = lo_message_new();
    lo_message_add_int32(locked, status.lock != RemoteLock::None ? 1 : 0);
    send("/horavox/locked", locked);
}

bool parseOscFeedback(const QString& text, QHostAddress* address, quint16* port) {
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return false;
    QString host = trimmed.first(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const uint number = trimmed.sliced(colon + 1).toUInt(&ok);
    if (!ok || number == 0 || number > 65535)
        return false;
    // No name lookup: it would hold up the program while a name server answers.
    const QHostAddress parsed =
        host == QLatin1String("localhost") ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(host);
    if (parsed.isNull())
        return false;
    *address = parsed;
    *port = quint16(number);
    return true;
}
