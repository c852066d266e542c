// Loads the playback library given as the only argument into a process that has no scene of
// its own and lists what its resource collection holds: "before:N" (scene files found before
// loading, 0 expected), then one line per file under ":/qml" and ":/picture".

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <cstdio>

#include <dlfcn.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: resourceprobe LIBRARY\n");
        return 2;
    }
    std::printf("before:%d\n", QFile::exists(":/qml/main.qml") ? 1 : 0);
    if (dlopen(argv[1], RTLD_NOW) == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    QStringList files;
    for (const char* root : {":/qml", ":/picture"}) {
        QDirIterator it(QString::fromLatin1(root), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files.append(it.next());
        }
    }
    files.sort();
    for (const QString& file : files) {
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
