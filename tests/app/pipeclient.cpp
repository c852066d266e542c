/*
 * Runs the python3 controlling program with the plan as JSON on its standard input, which is then
 * closed so the script sees its end, and parses its standard output as the outcome; sendStep
 * builds the steps that a plan's sessions list.
 */
#include "pipeclient.h"

#include <QByteArray>
#include <QProcess>

namespace apptest {

nlohmann::json runPipeClient(const nlohmann::json& plan) {
    QProcess client;
    client.start(QStringLiteral(PYTHON3_PATH), {QStringLiteral(PIPE_CLIENT_PATH)});
    client.write(QByteArray::fromStdString(plan.dump()));
    client.closeWriteChannel();
    // A timeout of 120 s, a crash or a non-zero exit answers the client's standard error under
    // "failed".
    if (!client.waitForFinished(120000) || client.exitStatus() != QProcess::NormalExit ||
        client.exitCode() != 0) {
        client.kill();
        client.waitForFinished();
        return {{"failed", client.readAllStandardError().toStdString()}};
    }
    return nlohmann::json::parse(client.readAllStandardOutput().toStdString());
}

nlohmann::json sendStep(const std::string& text, bool reply) {
    nlohmann::json step;
    // Bytes, so that any text (bad UTF-8 included) goes out as it is.
    step["send64"] = QByteArray::fromStdString(text).toBase64().toStdString();
    step["reply"] = reply;
    return step;
}

}  // namespace apptest
