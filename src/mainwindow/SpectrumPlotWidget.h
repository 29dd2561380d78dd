#pragma once

#include "state/ScanState.h"

#include <QTimer>
#include <QWidget>

namespace tarvik {

// The spectrum plot picSpectrum: paints the plotted points and the background
// colour from the state, and turns widget positions into the plot's user scale
// for the mouse procedures.
class SpectrumPlotWidget : public QWidget {
    Q_OBJECT
public:
    explicit SpectrumPlotWidget(QWidget* parent = nullptr);

    // What it paints: the control (its background colour) and the plot.
    void Attach(const Ctl* ctl, const SpectrumPlot* plot);
    // A widget x in the plot's user scale: one unit a sweep point.
    double ScaleX(double x) const;
    // Repaints when the plot changed since it was last painted.
    void Sync();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Painted {
        int revision = -1;
        int scaleWidth = 0;
        Colour back;
        friend bool operator==(const Painted&, const Painted&) = default;
    };
    Painted Now() const;

    const Ctl* ctl_ = nullptr;
    const SpectrumPlot* plot_ = nullptr;
    Painted painted_;
    QTimer sync_;
};

}  // namespace tarvik
