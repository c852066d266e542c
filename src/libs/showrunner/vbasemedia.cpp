/*
 * Implements the shared base of media nodes: it links the item, takes the region's start time and
 * reads the node's data as its widget.
 */
#include "vbasemedia.h"

#include "playerbase/jsonserializer/scenetree.h"

VBaseMedia::VBaseMedia(QObject* item, lw::Widget* widget, VObject* parent)
    : QmlBaseView(item), DispatchOp(parent, widget) {
    if (const auto* region = dynamic_cast<DispatchOp*>(parent)) {
        m_startTime = region->startTime();
    }
}

VBaseMedia::~VBaseMedia() = default;

lw::Widget* VBaseMedia::widget() const {
    return static_cast<lw::Widget*>(m_data);
}
