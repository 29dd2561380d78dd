#pragma once

#include "platform/FormShape.h"

#include <QPointer>
#include <QWidget>
#include <vector>

namespace tarvik {

// A Qt window and the controls registered with it, in the order they were added.
// Only registered controls are fitted: the inner parts of combo boxes and lists are not.
class QtFormShape : public FormShape {
public:
    explicit QtFormShape(QWidget* window) : window_(window) {}

    void Add(QWidget* control) { controls_.emplace_back(control); }
    QWidget* ControlWidget(int i) const { return controls_.at(static_cast<size_t>(i)); }

    QRect Geometry() const override;
    void SetGeometry(const QRect& r) override;
    int ControlCount() const override { return static_cast<int>(controls_.size()); }
    ControlShape Control(int i) const override;
    void SetControl(int i, const ControlShape& c) override;
    void FreezeUpdates(bool frozen) override;

private:
    QPointer<QWidget> window_;
    std::vector<QPointer<QWidget>> controls_;
};

}  // namespace tarvik
