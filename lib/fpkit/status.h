#pragma once
// Result codes of the kit. Zero is success; -103 still yields a usable template.

namespace fpkit {

enum Status : int {
    kOk = 0,
    kBadArguments = -1,    // null pixels, size or resolution out of range
    kNoFingerprint = -3,   // too little print (blank, tiny or smeared image)
    kTooFewMinutiae = -5,  // print found but no usable template
    kLowQuality = -103,    // template produced from a poor image
    kNotOneFinger = -1000, // generalization: impressions disagree
};

} // namespace fpkit
