#include "platform/AudioPlayer.h"

// Placeholder until the Qt Multimedia player lands: plays nothing.
std::unique_ptr<AudioPlayer> makeMultimediaPlayer()
{
    return std::make_unique<RecordingAudioPlayer>();
}
