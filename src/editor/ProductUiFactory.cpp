#include "editor/ProductUiFactory.h"

#include "framework/factory/ProductFactoryBase.h"
#include "ui/Dialogs.h"
#include "ui/lookandfeel/DmLookAndFeel.h"

ProductUiFactory::ProductUiFactory (const ServiceProvider& provider)
    : ServiceProviderCarrier (provider),
      productFactory (provider.getService<ProductFactoryBase> (ServiceDomain::instance)),
      lookAndFeel (provider.getService<DmLookAndFeel> (ServiceDomain::editor)),
      dialogs (provider.getService<Dialogs> (ServiceDomain::editor))
{
}
