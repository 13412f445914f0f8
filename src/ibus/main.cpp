// ibus-tivolen: the Linux engine, started by ibus-daemon (with --ibus) from
// the component file. It lives until the daemon ends it or the bus goes.
#include <glib-unix.h>
#include <ibus.h>

#include <csignal>
#include <cstdio>

#include "ibus/EngineShared.h"
#include "ibus/TivolenEngine.h"

namespace {

gboolean Quit(gpointer) {
  ibus_quit();
  return G_SOURCE_REMOVE;
}

void Disconnected(IBusBus*, gpointer) { ibus_quit(); }

}  // namespace

int main() {
  using namespace tivolen::ibus;
  ibus_init();
  IBusBus* bus = ibus_bus_new();
  if (!ibus_bus_is_connected(bus)) {
    std::fprintf(stderr, "ibus-tivolen: cannot connect to the IBus daemon\n");
    return 1;
  }
  g_signal_connect(bus, "disconnected", G_CALLBACK(Disconnected), nullptr);
  g_unix_signal_add(SIGTERM, Quit, nullptr);
  g_unix_signal_add(SIGINT, Quit, nullptr);

  // Writes what is still unwritten when it goes.
  EngineShared shared;
  for (const std::string& problem : shared.Problems())
    std::fprintf(stderr, "ibus-tivolen: %s\n", problem.c_str());

  const GType type = RegisterEngineType(shared);
  IBusFactory* factory = ibus_factory_new(ibus_bus_get_connection(bus));
  ibus_factory_add_engine(factory, "tivolen", type);
  ibus_bus_request_name(bus, "org.freedesktop.IBus.Tivolen", 0);

  ibus_main();
  SettleEngines(type);
  return 0;
}
