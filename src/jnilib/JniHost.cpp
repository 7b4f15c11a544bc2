// JniHost: the one instance; each method is written out by the list in host/HostCalls.h.
#include "jnilib/JniHost.h"

JniHost& JniHost::instance() {
  static JniHost host;
  return host;
}
