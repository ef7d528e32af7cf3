// The list of picture groups. A new group adds its table function to
// Artwork.h and one row here.
#include "Artwork.h"

const std::vector<ArtGroup> &artGroups()
{
    static const std::vector<ArtGroup> groups = {
        {"controls", controlsPictures},
        {"windows", windowsPictures},
        {"teacher", teacherPictures},
        {"pack", packPictures},
    };
    return groups;
}
