// The kitchen may use the customers, the layer below it: this compiles.
#include "customers/customer_controller.h"
