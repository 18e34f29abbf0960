#pragma once

#include <QString>

// The seven channel texts, in the order of the file and of every reader and writer.
struct ChannelHeader {
    QString title;
    QString link;
    QString description;
    QString language;
    QString copyright;
    QString lastBuildDate;
    QString webMaster;
};
