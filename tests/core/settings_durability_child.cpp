// Saves a settings file over and over until it is killed; the durability test kills it at random
// moments and checks the file. Every save holds one consistent state derived from a counter that
// carries on from whatever the file held at start.
#include <unistd.h>

#include <string>

#include "engine/core/SettingsStore.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    pb::SettingsStore store(argv[1]);
    int n = store.GetInt("counter");
    bool announced = false;
    for (;;) {
        ++n;
        store.SetInt("counter", n);
        store.SetString("half", std::to_string(n / 2));
        store.SetFloat("third", n / 3.0f);
        store.SetString("padding", std::string(2000 + n % 1000, static_cast<char>('a' + n % 26)));
        if (!store.Save()) return 3;
        if (!announced) {
            // Tell the test the first save of this run is done, so each run adds at least one.
            announced = ::write(STDOUT_FILENO, "s", 1) == 1;
        }
    }
}
