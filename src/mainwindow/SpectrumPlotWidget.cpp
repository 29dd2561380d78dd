/*
 * Draws the sweep as vertical lines over a background colour, reading both from state it does not
 * own. A 40 ms timer calls Sync, which compares a small snapshot of that state with the one taken
 * at the last paint and asks for a repaint on a difference. The objects given to Attach must live
 * as long as the widget uses them.
 */
#include "mainwindow/SpectrumPlotWidget.h"

#include <QPainter>

namespace tarvik {

SpectrumPlotWidget::SpectrumPlotWidget(QWidget* parent) : QWidget(parent)
{
    // Moves without a button show the frequency under the cursor.
    setMouseTracking(true);
    // Right clicks then reach the widget as ordinary mouse presses.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // The sweep draws a point every tick, also while a tick waits for the radio.
    sync_.setInterval(40);
    connect(&sync_, &QTimer::timeout, this, [this] { Sync(); });
    sync_.start();
}

void SpectrumPlotWidget::Attach(const Ctl* ctl, const SpectrumPlot* plot)
{
    ctl_ = ctl;
    plot_ = plot;
    update();
}

double SpectrumPlotWidget::ScaleX(double x) const
{
    if (!plot_ || width() <= 0)
        return 0;
    // With a scale width of 200 in a widget 800 pixels wide, x = 400 gives 100.
    return x * plot_->scaleWidth / width();
}

SpectrumPlotWidget::Painted SpectrumPlotWidget::Now() const
{
    Painted p;
    if (plot_) {
        p.revision = plot_->revision;
        p.scaleWidth = plot_->scaleWidth;
    }
    if (ctl_)
        p.back = ctl_->back;
    return p;
}

void SpectrumPlotWidget::Sync()
{
    // painted_ changes only in paintEvent, so a repaint that has not happened yet is simply asked
    // for again.
    if (!(Now() == painted_))
        update();
}

void SpectrumPlotWidget::paintEvent(QPaintEvent*)
{
    painted_ = Now();
    QPainter painter(this);
    const Colour back = ctl_ ? ctl_->back : Colour{};
    painter.fillRect(rect(),
                     back.IsDefault() ? palette().color(QPalette::Button) : QColor(back.r, back.g, back.b));
    // The background is already filled, so an empty plot still shows its colour.
    if (!plot_ || plot_->scaleWidth <= 0 || plot_->scaleHeight <= 0)
        return;
    const double xs = static_cast<double>(width()) / plot_->scaleWidth;
    const double ys = static_cast<double>(height()) / plot_->scaleHeight;
    for (const SpectrumLine& line : plot_->lines) {
        QPen pen(QColor(line.colour.r, line.colour.g, line.colour.b));
        pen.setWidth(plot_->lineWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        const double x = line.column * xs;
        // Qt's y grows downwards, so lines rise from the bottom: at a scale height of 100 in 200
        // pixels, level 30 runs from y = 200 to 140.
        painter.drawLine(QPointF(x, plot_->scaleHeight * ys),
                         QPointF(x, (plot_->scaleHeight - line.level) * ys));
    }
}

}  // namespace tarvik
