#pragma once

#include "support/sim/SimRadio.h"

#include <QMap>

namespace tarvik::test {

// The FT-450: ";"-terminated text commands; set commands are silent, a
// refused one is answered "?;", queries are answered with their own prefix.
class Ft450Sim : public TextSimRadio {
public:
    Ft450Sim();

    QString identity = QStringLiteral("0241");
    int memoryChannel = 1;
    QChar vfoOrMemory = QLatin1Char('0');  // "0" VFO, "1" memory, "2" M-Tune, "3" QMB
    bool autoInformation = true;
    // Front-panel functions as last set: "AC" -> "001", "BP01" -> "120" (notch
    // and contour keep on/off and value apart by their first two digits).
    QMap<QString, QString> features;
    int tuneCycles = 0;  // "AC002;" starts one; it transmits
    // Replies given instead of the radio's own, by query ("SM0;" -> "SM0ab;").
    QMap<QString, QString> replyTo;

    // The reply to "IF;" as the radio's state gives it.
    QString IfReply() const;

protected:
    QString OnCommand(const QString& command) override;
    // The reply to a status query; "" when the command is none.
    QString QueryReply(const QString& command) const;
    bool InFm() const { return mode == '4' || mode == 'B'; }
};

}  // namespace tarvik::test
