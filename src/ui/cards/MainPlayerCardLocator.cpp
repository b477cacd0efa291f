/*
 * Exposes the places and scales of the local player's hand to other code, and passes a press on
 * the background on through OnDismiss.
 */
#include "ui/cards/MainPlayerCardLocator.h"

#include "engine/widgets/Image.h"

namespace KVB::Dravik {

REGISTER_TYPE(MainPlayerCardLocator);

void MainPlayerCardLocator::Describe(Fields<MainPlayerCardLocator>& fields) {
    fields.Add("CardFanOutPoint", &MainPlayerCardLocator::CardFanOutPoint).Required();
    fields.Add("CardStartPoint", &MainPlayerCardLocator::CardStartPoint).Required();
    fields.Add("CardDropPoint", &MainPlayerCardLocator::CardDropPoint).Required();
    // The scales have defaults, 0.3 and 1.25, so they are not marked as required.
    fields.Add("CardScaleStart", &MainPlayerCardLocator::CardScaleStart);
    fields.Add("CardScaleFanOpen", &MainPlayerCardLocator::CardScaleFanOpen);
    fields.Add("Background", &MainPlayerCardLocator::Background).Required();
    fields.Operation("OnBackgroundPressed", &MainPlayerCardLocator::OnBackgroundPressed);
}

} // namespace KVB::Dravik
