// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/heap.h"

#include <QFile>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

#if defined(__GLIBC__) && defined(__linux__)
// Checks that a block as large as the window's picture comes from heap memory advised for large
// pages. The test first skips where the tuning cannot apply, then calls the reservation, allocates
// the block, and only afterwards reads the kernel's list of mappings, so that the list already
// includes the heap as it has grown. Two things must hold: enough heap is advised, and the end of
// the block lies inside it.
constexpr bool heapTuned = true;
#else
constexpr bool heapTuned = false;
#endif

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitizerAllocates = true;
#else
constexpr bool sanitizerAllocates = false;
#endif

struct Mapping
{
    quintptr start = 0;
    quintptr end = 0;
    bool heap = false;
    bool largePages = false;
};

// The process's memory mappings as the kernel reports them, with the advice each one carries.
QList<Mapping> mappings()
{
    QList<Mapping> found;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
        return found;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        // A flags line follows the address line of its mapping, so it belongs to the entry added
        // last. Splitting at spaces matches "hg", the large page advice, only as a whole word.
        if (line.startsWith("VmFlags:")) {
            if (!found.isEmpty())
                found.last().largePages = line.split(' ').contains("hg");
            continue;
        }
        // An address line begins like "00400000-00452000 r-xp": dash at 8, first space at 17, so
        // the end address is the 8 characters from 9 on. Lines without a dash before their first
        // space are passed over.
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        if (dash <= 0 || space <= dash)
            continue;
        bool startRead = false;
        bool endRead = false;
        Mapping mapping;
        mapping.start = line.left(dash).toULongLong(&startRead, 16);
        mapping.end = line.mid(dash + 1, space - dash - 1).toULongLong(&endRead, 16);
        if (!startRead || !endRead)
            continue;
        mapping.heap = line.endsWith("[heap]");
        found << mapping;
    }
    return found;
}

}

class TestHeap : public QObject
{
    Q_OBJECT

private slots:
    void windowSizedBlocksComeFromTheAdvisedHeap();
};

void TestHeap::windowSizedBlocksComeFromTheAdvisedHeap()
{
    if (!heapTuned)
        QSKIP("the heap is tuned only with the GNU C library on Linux");
    if (sanitizerAllocates)
        QSKIP("the address sanitizer brings an allocator of its own");
    if (!QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
        QSKIP("the kernel has no transparent huge pages");
    reserveHeapInLargePages();
    // The size of the window's backing store.
    constexpr std::size_t size = 531 * 619 * 4;
    // Freed by its owner even when a check below returns early.
    const std::unique_ptr<void, decltype(&std::free)> block(std::malloc(size), &std::free);
    QVERIFY(block);
    // The block may begin in the heap's older part, which was there before the advice.
    const quintptr lastByte = reinterpret_cast<quintptr>(block.get()) + size - 1;

    const QList<Mapping> all = mappings();
    QVERIFY(!all.isEmpty());
    quintptr advised = 0;
    bool blockAdvised = false;
    for (const Mapping& mapping : all) {
        if (!mapping.heap || !mapping.largePages)
            continue;
        advised += mapping.end - mapping.start;
        // The end of a mapping is the first address past it, hence the strict comparison.
        blockAdvised = blockAdvised || (lastByte >= mapping.start && lastByte < mapping.end);
    }
    // At least 8 MiB, summed over the advised heap mappings; on failure the message gives the
    // bytes found.
    QVERIFY2(advised >= quintptr(8) << 20, qPrintable(QString::number(advised)));
    QVERIFY(blockAdvised);
}

QTEST_APPLESS_MAIN(TestHeap)
#include "tst_heap.moc"
