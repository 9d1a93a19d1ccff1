#!/usr/bin/env bash
# Builds the test programs that start threads (audio, services, network, the app) with
# ThreadSanitizer and runs them; any report fails the run. `.ci/run` calls it after ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
# -O1 with line tables only: ThreadSanitizer's reports keep their lines, and the build takes a
# third less time than at -O2 with full debug information.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DPLAYBAND_SANITIZE=thread -DPLAYBAND_BENCH=OFF >/dev/null
cmake --build build/tsan --target audio_tests services_tests net_tests app_tests
export TSAN_OPTIONS="suppressions=$PWD/tools/tsan.supp halt_on_error=1 exitcode=66"
cd build/tsan
# The app's programs that hand work between threads: ads and their dispatcher, pacing, cloud
# services, and whole scenes opened from home (sound rendering, the ad network).
engine='AudioTest|AudioClipTest|AudioMixerClock|BuiltInSynthesizerTest|CreateSynthesizerTest|MicrophoneTest|SdlDeviceTest'
engine+='|WavFileTest|WavFileOnDisk|HttpTest|RemoteConfigTest|AnalyticsTest|LocalAdNetworkTest|LocalAdNetworkOnFrames|PushTest'
app='Ads|Overlay|Dispatcher|Pacing|Connectivity|PushBootstrap|Gate|HomeTiles|InstrumentsScene|MelodyScene|MelodySceneFirstLaunch|SoundLoading'
ctest --output-on-failure -j "$(nproc)" -R "^($engine|$app)\\."
