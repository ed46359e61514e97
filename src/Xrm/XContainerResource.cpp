/*
 * Makes a container resource around new details, or gives null without them.
 */
#include "Xrm/XContainerResource.h"

#include "Xrm/XrmContainers.h"

XContainerResource* XContainerResource::Create() {
  ZelPtr<XContainerResourceDetails> details = XrmMake<XContainerResourceDetails>();
  return details ? new XContainerResource(details.Get()) : nullptr;
}
