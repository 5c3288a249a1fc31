// OSC for the rundown: /horavox/next, /horavox/previous, /horavox/load i, and the feedback of the loaded item.
#include "osc_endpoint.h"

#include "osc_arguments.h"
#include "rundown_control.h"
#include "run_control.h"

#include <algorithm>
#include <limits>

bool OscEndpoint::handleRundownCommand(QByteArrayView name, void* message) {
    const bool load = name == "load";
    if (!load && name != "next" && name != "previous")
        return false;
    // The run refuses every command just now (the settings dialog is open): so does its rundown.
    if (!m_rundown || !m_control.refusal().isEmpty())
        return true;
    if (!load) {
        name == "next" ? m_rundown->next() : m_rundown->previous();
        return true;
    }
    const std::optional<qint64> number = numberArgument(static_cast<lo_message>(message));
    if (number && *number >= 1 && *number <= std::numeric_limits<int>::max())
        m_rundown->load(int(*number)); // OSC has no answer; the feedback shows the outcome
    return true;
}

void OscEndpoint::sendRundownFeedback(const RundownStatus& status) {
    if (!isOpen() || m_feedbackPort == 0 || m_feedbackAddress.isNull())
        return;
    const auto send = [this](const char* path, lo_message message) {
        m_socket.writeDatagram(serialise(path, message), m_feedbackAddress, m_feedbackPort);
        lo_message_free(message);
    };
    lo_message title = lo_message_new();
    lo_message_add_string(title, status.title.toUtf8().constData());
    send("/horavox/title", title);
    lo_message next = lo_message_new();
    lo_message_add_string(next, status.next.toUtf8().constData());
    send("/horavox/next", next);
    lo_message offset = lo_message_new();
    lo_message_add_int32(offset, qint32(std::clamp<qint64>(status.offsetSeconds, std::numeric_limits<qint32>::min(),
                                                            std::numeric_limits<qint32>::max())));
    send("/horavox/offset", offset);
}
