// SPDX-FileCopyrightText: 2026 The Velmoro2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "finders.h"
#include "scratch.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>

// Colouring and chains. A chain alternates strong links (if one end is false the other is true:
// a digit's two places in a unit, a cell's two candidates) and weak links (if one end is true
// the other is false: one digit in two cells that see each other, two digits of one cell). A
// chain from "A is false" to "Z is true" proves that A or Z holds, so whatever sees both goes.

namespace rules {

namespace {

    // Finds steps that follow from implications between candidates, and leaves step as it came
    // when there is none. Simple colouring works on one digit at a time, over cells joined by
    // conjugate pairs, and stops at the first group of them that gives a removal. The three chain
    // finders differ only in the kind they pass to a ChainGraph, which they build for one search
    // and then drop. Its constructor makes all nodes before any link, since links are node
    // indices; find() then walks the links, and report() turns a route into removals or a placed
    // digit.
    std::string colourList(const Geometry& geo, const std::vector<int>& cells)
    {
        return cellsText(geo, cells);
    }

    // The conjugate partners of each cell for one digit, in the order of their units.
    struct Partners
    {
        std::array<std::array<int, 3>, maxCells> cells;
        std::array<unsigned char, maxCells> counts;

        void add(int cell, int partner) { cells[size_t(cell)][counts[size_t(cell)]++] = partner; }
    };

}

bool findSimpleColouring(const Grid& grid, const Limits&, int, const StepSink& sink)
{
    const Geometry& geo = grid.geometry();
    const int side = grid.side();
    const std::uint32_t quiet = grid.quietDigits(QuietRule::simpleColouring);
    Partners partners;
    // The cells of each colour, kept from cluster to cluster; with the hidden subsets' cells
    // gathered only for a step, this took rating 600 of the bank's diabolical bucket from 2.81
    // to 2.80 billion instructions.
    std::array<std::vector<int>, 2> sides;
    for (int digit = 1; digit <= side; ++digit) {
        if ((quiet >> digit) & 1)
            continue;
        bool handedOn = false;
        const std::uint32_t bit = std::uint32_t(1) << digit;
        // The conjugate pairs of the digit, as neighbours of each cell: one at most in each of
        // its units. Held in place, with the colours and the queue, rather than in vectors
        // made for every digit: this took rating the bank's diabolical sample from 0.165 s to 0.163
        // s.
        for (int cell = 0; cell < grid.cellCount(); ++cell)
            partners.counts[size_t(cell)] = 0;
        for (int unit = 0; unit < grid.unitCount(); ++unit) {
            const std::uint32_t places = grid.places(unit, digit);
            if (bitCount(places) != 2)
                continue;
            const int a = geo.unitCells[size_t(unit)][size_t(std::countr_zero(places))];
            const int b = geo.unitCells[size_t(unit)][size_t(31 - std::countl_zero(places))];
            partners.add(a, b);
            partners.add(b, a);
        }
        std::array<signed char, maxCells> colour;
        std::fill_n(colour.begin(), grid.cellCount(), -1);
        for (int start = 0; start < grid.cellCount(); ++start) {
            if (!partners.counts[size_t(start)] || colour[size_t(start)] >= 0)
                continue;
            sides[0].clear();
            sides[1].clear();
            std::array<CellSet, 2> sets;
            std::array<int, maxCells> queue;
            size_t queued = 0;
            queue[queued++] = start;
            colour[size_t(start)] = 0;
            for (size_t next = 0; next < queued; ++next) {
                const int cell = queue[next];
                const int own = colour[size_t(cell)];
                sides[size_t(own)].push_back(cell);
                sets[size_t(own)].add(cell);
                for (int index = 0; index < partners.counts[size_t(cell)]; ++index) {
                    const int partner = partners.cells[size_t(cell)][size_t(index)];
                    if (colour[size_t(partner)] < 0) {
                        colour[size_t(partner)] = (signed char)(1 - own);
                        queue[queued++] = partner;
                    }
                }
            }
            if (queued < 3)
                continue;
            // A colour twice in a unit is false: the other colour holds the digit.
            for (int which = 0; which < 2; ++which) {
                for (int cell : sides[size_t(which)]) {
                    if ((geo.peers[size_t(cell)] & sets[size_t(which)]).empty())
                        continue;
                    Step step;
                    removeFrom(grid, sets[size_t(which)], bit, step);
                    step.digits = bit;
                    step.cells = sides[0];
                    step.cells.insert(step.cells.end(), sides[1].begin(), sides[1].end());
                    step.reason = "simple colouring on " + digitText(bit) + ": "
                        + colourList(geo, sides[size_t(which)]) + " see each other, so "
                        + colourList(geo, sides[size_t(1 - which)]) + " hold it";
                    handedOn = true;
                    if (sink(std::move(step)))
                        return true;
                    break;
                }
            }
            // A cell that sees both colours loses the digit.
            CellSet seesBoth;
            CellSet seesFirst;
            sets[0].forEach([&](int cell) { seesFirst |= geo.peers[size_t(cell)]; });
            sets[1].forEach([&](int cell) { seesBoth |= geo.peers[size_t(cell)]; });
            seesBoth &= seesFirst;
            seesBoth &= grid.cellsOf(digit);
            seesBoth -= sets[0];
            seesBoth -= sets[1];
            if (seesBoth.empty())
                continue;
            Step step;
            removeFrom(grid, seesBoth, bit, step);
            step.digits = bit;
            step.cells = sides[0];
            step.cells.insert(step.cells.end(), sides[1].begin(), sides[1].end());
            step.reason = "simple colouring on " + digitText(bit) + ": one of "
                + colourList(geo, sides[0]) + " or all of " + colourList(geo, sides[1])
                + " hold it";
            handedOn = true;
            if (sink(std::move(step)))
                return true;
        }
        if (!handedOn)
            grid.markQuiet(QuietRule::simpleColouring, digit);
    }
    return false;
}

namespace {

    // The order matters: report() uses the value as an index into its names.
    enum class ChainKind { x, xy, alternating };

    // The cells of a node: one, or a group where a block meets a line, at most a base's worth.
    // Held in place rather than in a vector of their own. With the links in one block (Links),
    // each digit's groups looked up as a range and the searches' blocks kept between calls,
    // this took rating the qqwing expert file from 1.67 s to 1.47 s.
    class NodeCells
    {
    public:
        void push_back(int cell) { cells[size_t(count++)] = cell; }
        size_t size() const { return size_t(count); }
        int front() const { return cells[0]; }
        const int* begin() const { return cells.data(); }
        const int* end() const { return cells.data() + count; }

    private:
        std::array<int, 5> cells {};
        int count = 0;
    };

    template <typename Set> struct GraphNode
    {
        NodeCells cells;
        Set set;
        int digit;
        // The cells that see every cell of the node.
        Set seen;
    };

    // Each node's links in one block, in the order they were made, which is the order the
    // searches follow them, rather than a vector a node.
    class Links
    {
    public:
        std::span<const int> of(size_t node) const
        {
            return { targets.data() + starts[node], targets.data() + starts[node + 1] };
        }
        bool none(size_t node) const { return starts[node] == starts[node + 1]; }

        // From links made in any order, each as a pair, kept in that order for each node.
        void sortPairs(size_t nodeCount, const std::vector<std::pair<int, int>>& pairs)
        {
            starts.assign(nodeCount + 1, 0);
            for (const auto& [from, to] : pairs)
                ++starts[size_t(from) + 1];
            for (size_t node = 0; node < nodeCount; ++node)
                starts[node + 1] += starts[node];
            targets.resize(pairs.size());
            fill.assign(starts.begin(), starts.end() - 1);
            for (const auto& [from, to] : pairs)
                targets[size_t(fill[size_t(from)]++)] = to;
        }
        // Node by node, from the first: each call ends the next node's links. Written in place,
        // the storage grown only when full, rather than pushed back: the push was a call of
        // its own for each of the million weak links made rating the bank's diabolical sample,
        // and this took that from 0.163 s to 0.162 s.
        void begin(size_t nodeCount)
        {
            starts.resize(nodeCount + 1);
            starts[0] = 0;
            ended = 0;
            filled = 0;
        }
        void add(int to)
        {
            if (filled == targets.size())
                targets.resize(2 * filled + 64);
            targets[filled++] = to;
        }
        void endNode() { starts[++ended] = int(filled); }

    private:
        std::vector<int> starts;
        std::vector<int> targets;
        std::vector<int> fill; // where each node's next link goes, while sorting
        size_t ended = 0; // the nodes whose links are made, while adding
        size_t filled = 0; // the links made, while adding
    };

    // The storage of a chain graph, kept from call to call on each thread rather than
    // allocated and freed again for every graph built. With the units' nodes gathered in
    // place, this took rating the bank's diabolical sample from 0.187 s to 0.177 s.
    template <typename Set> struct GraphRoom
    {
        std::vector<GraphNode<Set>> nodes;
        Links strongLinks;
        Links weakLinks;
        std::vector<int> nodeOfCandidate;
        std::vector<std::pair<int, int>> strong;
        std::vector<int> starts;
    };

    // The nodes and links of one kind of chain on the grid, and a breadth-first search from each
    // node taken false, so that the shortest chain is found first.
    template <typename Set> class ChainGraph
    {
    public:
        ChainGraph(const Grid& on, ChainKind of, bool everyEnd, bool tell)
            : grid(on)
            , geo(on.geometry())
            , kind(of)
            , groupEnds(everyEnd)
            , told(tell)
            , skipped(of == ChainKind::x ? on.quietDigits(QuietRule::xChain) : 0)
        {
            build();
        }

        bool find(const StepSink& sink);

    private:
        using Node = GraphNode<Set>;

        Set narrow(const CellSet& set) const { return set.template narrowed<Set::words>(); }
        // The index in starts of the search that finds the first chain changing the grid in
        // the order find hands them on, or -1.
        int shortestStart(const std::vector<int>& starts) const;
        // The first chain of the search from start that changes the grid.
        std::optional<Step> first(int start) const;
        // Every chain after the first that changes the grid, in that order, until the sink
        // says stop.
        bool rest(const std::vector<int>& starts, const StepSink& sink) const;
        void addNode(const NodeCells& cells, int digit)
        {
            Node node { cells, Set(), digit, narrow(geo.peers[size_t(cells.front())]) };
            for (int cell : node.cells) {
                node.set.add(cell);
                node.seen &= narrow(geo.peers[size_t(cell)]);
            }
            nodes.push_back(node);
        }
        void build();
        // Whether a true node makes the other false: the same digit in cells that all see each
        // other, or another digit of the same single cell.
        bool weak(const Node& a, const Node& b) const;
        // The change of the chain from start taken false to end taken true, into step;
        // whether it changes anything.
        // Asking, only whether it would: the searches ask at every true node they come to.
        // Asking without making the step took rating 600 of the bank's diabolical bucket from
        // 3.07 to 2.98 billion instructions.
        template <bool Asking> bool change(int start, int end, Step* step) const;
        // The route of the chain, back from the end through parent, and the words for it.
        void describe(int end, const int* parent, Step& step) const;

        const Grid& grid;
        const Geometry& geo;
        ChainKind kind;
        bool groupEnds; // a chain may end in a group at one end and a cell that sees it
        bool told; // whether the steps are told, their route and words made
        // The digits left out of the graph. An X-chain keeps to one digit, so the graph of
        // X-chains is one graph a digit, and a digit that had none has none until its
        // candidates change. Leaving those out took rating the qqwing expert file from
        // 0.90 s to 0.89 s.
        std::uint32_t skipped;
        Borrowed<GraphRoom<Set>> room;
        std::vector<Node>& nodes = room->nodes;
        std::array<Set, maxSide + 1> cellsOf {}; // the grid's open cells of each digit
        Links& strongLinks = room->strongLinks;
        Links& weakLinks = room->weakLinks;
        // The groups of each digit, which are made digit by digit: from groupStart[digit] up
        // to groupStart[digit + 1].
        std::array<size_t, maxSide + 2> groupStart {};
        std::vector<int>& nodeOfCandidate = room->nodeOfCandidate; // cell * (side + 1) + digit
    };

    template <typename Set> bool ChainGraph<Set>::weak(const Node& a, const Node& b) const
    {
        // Every cell of b sees every cell of a: a lies in what all of b sees. Told from the
        // node's own cells seen by all, kept from its making, rather than cell by cell, this
        // took rating the qqwing expert file from 1.37 s to 1.32 s.
        if (a.digit == b.digit)
            return !a.set.meets(b.set) && (a.set - b.seen).empty();
        return a.cells.size() == 1 && b.cells.size() == 1 && a.cells.front() == b.cells.front();
    }

    template <typename Set> void ChainGraph<Set>::build()
    {
        const int side = geo.side;
        for (int digit = 1; digit <= side; ++digit)
            cellsOf[size_t(digit)] = narrow(grid.cellsOf(digit));
        nodes.clear();
        nodeOfCandidate.assign(size_t(grid.cellCount() * (side + 1)), -1);
        for (int cell = 0; cell < grid.cellCount(); ++cell) {
            const std::uint32_t mask = grid.candidates(cell) & ~skipped;
            if (kind == ChainKind::xy && bitCount(mask) != 2)
                continue;
            for (std::uint32_t rest = mask; rest; rest &= rest - 1) {
                nodeOfCandidate[size_t(cell * (side + 1) + std::countr_zero(rest))]
                    = int(nodes.size());
                NodeCells one;
                one.push_back(cell);
                addNode(one, std::countr_zero(rest));
            }
        }
        const size_t singles = nodes.size();
        groupStart.fill(singles);
        if (kind == ChainKind::alternating) {
            // Groups: two or more places of a digit where a block meets a line.
            for (int digit = 1; digit <= side; ++digit) {
                groupStart[size_t(digit)] = nodes.size();
                for (int block = 2 * side; block < 3 * side; ++block) {
                    const Set inBlock = cellsOf[size_t(digit)] & narrow(geo.unitSet[size_t(block)]);
                    if (inBlock.count() < 3)
                        continue;
                    for (int line = 0; line < 2 * side; ++line) {
                        const Set meet = inBlock & narrow(geo.unitSet[size_t(line)]);
                        if (meet.count() < 2 || meet == inBlock)
                            continue;
                        NodeCells cells;
                        meet.forEach([&](int cell) { cells.push_back(cell); });
                        addNode(cells, digit);
                    }
                }
            }
            groupStart[size_t(side + 1)] = nodes.size();
        }
        std::vector<std::pair<int, int>>& strong = room->strong;
        strong.clear();
        auto link = [&](size_t a, size_t b) {
            strong.emplace_back(int(a), int(b));
            strong.emplace_back(int(b), int(a));
        };
        // Strong links in cells.
        if (kind != ChainKind::x) {
            for (int cell = 0; cell < grid.cellCount(); ++cell) {
                const std::uint32_t mask = grid.candidates(cell);
                if (bitCount(mask) != 2)
                    continue;
                link(size_t(nodeOfCandidate[size_t(cell * (side + 1) + std::countr_zero(mask))]),
                    size_t(
                        nodeOfCandidate[size_t(cell * (side + 1) + 31 - std::countl_zero(mask))]));
            }
        }
        // Strong links in units: two nodes that hold all the digit's places in the unit, two
        // cells or, in alternating chains, a group and a cell or two groups.
        if (kind != ChainKind::xy) {
            for (int unit = 0; unit < grid.unitCount(); ++unit) {
                for (int digit = 1; digit <= side; ++digit) {
                    if ((skipped >> digit) & 1)
                        continue;
                    const std::uint32_t where = grid.places(unit, digit);
                    const int count = bitCount(where);
                    if (count == 2) {
                        const auto& cells = geo.unitCells[size_t(unit)];
                        const int a = cells[size_t(std::countr_zero(where))];
                        const int b = cells[size_t(31 - std::countl_zero(where))];
                        link(size_t(nodeOfCandidate[size_t(a * (side + 1) + digit)]),
                            size_t(nodeOfCandidate[size_t(b * (side + 1) + digit)]));
                    }
                    if (count < 3 || nodes.size() == singles)
                        continue;
                    const Set places = cellsOf[size_t(digit)] & narrow(geo.unitSet[size_t(unit)]);
                    // The unit's cells and the groups inside it: a line crosses base blocks,
                    // and a block meets 2 * base lines, each in at most one group.
                    std::array<size_t, maxSide + 2 * maxSide> inside;
                    size_t held = 0;
                    places.forEach([&](int cell) {
                        inside[held++] = size_t(nodeOfCandidate[size_t(cell * (side + 1) + digit)]);
                    });
                    for (size_t group = groupStart[size_t(digit)];
                         group < groupStart[size_t(digit + 1)]; ++group)
                        if ((nodes[group].set - places).empty())
                            inside[held++] = group;
                    for (size_t a = 0; a < held; ++a)
                        for (size_t b = a + 1; b < held; ++b)
                            if ((inside[a] >= singles || inside[b] >= singles)
                                && int(nodes[inside[a]].cells.size()
                                       + nodes[inside[b]].cells.size())
                                    == count
                                && (nodes[inside[a]].set & nodes[inside[b]].set).empty())
                                link(inside[a], inside[b]);
                }
            }
        }
        strongLinks.sortPairs(nodes.size(), strong);
        // Weak links, one way at a time as each node is visited: the same digit in the cells that
        // see the whole node, the same digit's groups that it sees, and its cell's other digits.
        // A chain goes on from a node only by a strong link, and comes to a true one only by
        // one, so the links from and to a node with no strong link are left out: they led the
        // searches into dead ends. This took rating 600 of the bank's diabolical bucket from
        // 4.39 to 4.23 billion instructions.
        weakLinks.begin(nodes.size());
        const auto linked = [&](int node) { return node >= 0 && !strongLinks.none(size_t(node)); };
        // The cells whose candidate of each digit has a strong link, to take the same digit's
        // weak links a set at a time: this took rating 600 of the bank's diabolical bucket from
        // 2.84 to 2.83 billion instructions.
        std::array<Set, maxSide + 1> linkedCells {};
        for (size_t a = 0; a < singles; ++a)
            if (linked(int(a)))
                linkedCells[size_t(nodes[a].digit)].add(nodes[a].cells.front());
        for (size_t a = 0; a < nodes.size(); ++a) {
            const Node& one = nodes[a];
            if (!linked(int(a))) {
                weakLinks.endNode();
                continue;
            }
            (one.seen & linkedCells[size_t(one.digit)]).forEach([&](int cell) {
                weakLinks.add(nodeOfCandidate[size_t(cell * (side + 1) + one.digit)]);
            });
            for (size_t b = groupStart[size_t(one.digit)]; b < groupStart[size_t(one.digit + 1)];
                 ++b)
                if (b != a && linked(int(b)) && weak(one, nodes[b]))
                    weakLinks.add(int(b));
            if (kind == ChainKind::alternating && a < singles) {
                const int cell = one.cells.front();
                for (std::uint32_t rest = grid.candidates(cell) & ~(std::uint32_t(1) << one.digit);
                     rest; rest &= rest - 1) {
                    const int b
                        = nodeOfCandidate[size_t(cell * (side + 1) + std::countr_zero(rest))];
                    if (linked(b))
                        weakLinks.add(b);
                }
            }
            weakLinks.endNode();
        }
    }

    template <typename Set>
    template <bool Asking>
    bool ChainGraph<Set>::change(int start, int end, Step* step) const
    {
        // Asking, a removal only tells whether the cell holds the digits.
        const auto take = [&](int cell, std::uint32_t digits) {
            if constexpr (Asking)
                return (grid.candidates(cell) & digits) != 0;
            else
                return removeFrom(grid, cell, digits, *step);
        };
        const Node& first = nodes[size_t(start)];
        const Node& last = nodes[size_t(end)];
        if (start == end) {
            // "A is false" led to "A is true": A holds.
            if (first.cells.size() != 1)
                return false;
            if constexpr (!Asking) {
                step->cell = first.cells.front();
                step->digit = first.digit;
            }
            return true;
        }
        bool any = false;
        if (first.digit == last.digit) {
            const Set removable
                = (cellsOf[size_t(first.digit)] & first.seen & last.seen) - first.set - last.set;
            if constexpr (Asking)
                return !removable.empty();
            removable.forEach(
                [&](int cell) { any = take(cell, std::uint32_t(1) << first.digit) || any; });
        } else if (kind == ChainKind::alternating && first.cells.size() == 1
            && last.cells.size() == 1) {
            const int a = first.cells.front();
            const int z = last.cells.front();
            if (a == z) {
                any = take(a,
                    grid.candidates(a)
                        & ~((std::uint32_t(1) << first.digit) | (std::uint32_t(1) << last.digit)));
            } else if (geo.sees(a, z)) {
                any = take(a, std::uint32_t(1) << last.digit);
                any = take(z, std::uint32_t(1) << first.digit) || any;
            }
        } else if (kind == ChainKind::alternating && groupEnds) {
            // A cell at one end that sees the whole group at the other cannot hold the group's
            // digit: that would leave both ends false.
            if (first.cells.size() == 1 && last.seen.has(first.cells.front()))
                any = take(first.cells.front(), std::uint32_t(1) << last.digit);
            if (last.cells.size() == 1 && first.seen.has(last.cells.front()))
                any = take(last.cells.front(), std::uint32_t(1) << first.digit) || any;
        }
        return any;
    }

    template <typename Set>
    void ChainGraph<Set>::describe(int end, const int* parent, Step& step) const
    {
        const bool placed = step.cell >= 0;
        // Untold, the step needs only its weight. Leaving out the routes and words of the
        // steps that rate walks took rating 600 of the bank's diabolical bucket from 2.83 to 2.77
        // billion instructions.
        if (!told) {
            int length = 0;
            for (int state = end * 2 + 1; state >= 0; state = parent[state])
                ++length;
            step.weight = lengthBonus(length);
            return;
        }
        // The route back from the end, each state a node and whether it is true.
        std::vector<int> states;
        for (int state = end * 2 + 1; state >= 0; state = parent[state])
            states.push_back(state);
        std::reverse(states.begin(), states.end());
        step.chain.clear();
        step.cells.clear();
        std::uint32_t digits = 0;
        std::string route;
        for (int state : states) {
            const Node& node = nodes[size_t(state / 2)];
            step.chain.push_back({ std::vector<int>(node.cells.begin(), node.cells.end()),
                node.digit, (state & 1) != 0 });
            for (int cell : node.cells)
                if (std::find(step.cells.begin(), step.cells.end(), cell) == step.cells.end())
                    step.cells.push_back(cell);
            digits |= std::uint32_t(1) << node.digit;
            if (!route.empty())
                route += " => ";
            route += nodeText(geo, step.chain.back());
        }
        step.digits = digits;
        step.weight = lengthBonus(int(states.size()));
        static constexpr std::array<const char*, 3> names { "X-chain", "XY-chain",
            "alternating chain" };
        step.reason = std::string(names[size_t(kind)]) + " on " + digitText(digits) + ": " + route;
        step.reason += placed ? ", so it holds" : ", so one end holds";
    }

    // Long chains are hard to follow and slow to find; the forcing rules come after them.
    constexpr int longestChain = 24;

    // Room for the searches of one call.
    struct Searches
    {
        std::vector<int> parents;
        std::vector<int> queues;
        // The searches that reached each state, and that reached it on the level being
        // followed or the coming one; the states on those two levels.
        std::vector<std::uint64_t> reached;
        std::vector<std::uint64_t> level;
        std::vector<std::uint64_t> coming;
        std::vector<int> active;
        std::vector<int> next;
    };

    template <typename Set> bool ChainGraph<Set>::find(const StepSink& sink)
    {
        // A breadth-first search from each node taken false, all of them a level at a time, so
        // that the chains come shortest first and, among as short ones, by their first node.
        std::vector<int>& starts = room->starts;
        starts.clear();
        for (size_t start = 0; start < nodes.size(); ++start)
            if (!strongLinks.none(start))
                starts.push_back(int(start));
        // The first chain is looked for on its own, as most calls want no more, and once one is
        // found no later search goes as deep. The searches go 64 at a time, level by level, a
        // bit each in a word a state, to tell the first search with the shortest chain; that
        // one alone is then followed again for the chain's route. This took rating the qqwing
        // expert file from 1.05 s to 0.97 s.
        const int shortest = shortestStart(starts);
        if (shortest < 0) {
            if (kind == ChainKind::x)
                for (int digit = 1; digit <= geo.side; ++digit)
                    grid.markQuiet(QuietRule::xChain, digit);
            return false;
        }
        std::optional<Step> found = first(starts[size_t(shortest)]);
        return sink(std::move(*found)) || rest(starts, sink);
    }

    template <typename Set> int ChainGraph<Set>::shortestStart(const std::vector<int>& starts) const
    {
        // The searches of a batch, a bit each in lanes words a state. Two words rather than one
        // halve the batches, each of which walks the whole graph level by level: for 1.5 % more
        // instructions, this took rating 5,000 of the bank's diabolical bucket from 2.85-2.88 s
        // to 2.77-2.79 s; four words were no faster.
        constexpr size_t lanes = 2;
        constexpr size_t width = 64 * lanes;
        const size_t states = nodes.size() * 2;
        Borrowed<Searches> borrowed;
        std::vector<std::uint64_t>& reached = borrowed->reached;
        std::vector<std::uint64_t>& level = borrowed->level;
        std::vector<std::uint64_t>& coming = borrowed->coming;
        std::vector<int>& active = borrowed->active;
        std::vector<int>& next = borrowed->next;
        int winner = -1;
        // No search goes deeper than this, nor as deep as a chain found by an earlier batch.
        int limit = longestChain;
        for (size_t batch = 0; batch < starts.size(); batch += width) {
            const size_t count = std::min(width, starts.size() - batch);
            reached.assign(states * lanes, 0);
            level.assign(states * lanes, 0);
            coming.assign(states * lanes, 0);
            active.clear();
            for (size_t bit = 0; bit < count; ++bit) {
                const size_t state = size_t(starts[batch + bit]) * 2;
                const size_t word = state * lanes + bit / 64;
                reached[word] = level[word] = std::uint64_t(1) << (bit % 64);
                active.push_back(int(state));
            }
            for (int depth = 1; depth < limit && !active.empty(); ++depth) {
                next.clear();
                for (const int state : active) {
                    std::array<std::uint64_t, lanes> searches;
                    for (size_t lane = 0; lane < lanes; ++lane) {
                        searches[lane] = level[size_t(state) * lanes + lane];
                        level[size_t(state) * lanes + lane] = 0;
                    }
                    const int node = state / 2;
                    const bool on = state & 1;
                    for (int other :
                        on ? weakLinks.of(size_t(node)) : strongLinks.of(size_t(node))) {
                        const size_t target = size_t(other * 2 + (on ? 0 : 1)) * lanes;
                        std::array<std::uint64_t, lanes> fresh;
                        std::uint64_t any = 0;
                        for (size_t lane = 0; lane < lanes; ++lane) {
                            fresh[lane] = searches[lane] & ~reached[target + lane];
                            any |= fresh[lane];
                        }
                        if (!any)
                            continue;
                        std::uint64_t waiting = 0;
                        for (size_t lane = 0; lane < lanes; ++lane) {
                            reached[target + lane] |= fresh[lane];
                            waiting |= coming[target + lane];
                            coming[target + lane] |= fresh[lane];
                        }
                        if (!waiting)
                            next.push_back(int(target / lanes));
                    }
                }
                std::swap(level, coming);
                std::swap(active, next);
                if (depth < 3)
                    continue;
                // The lowest search whose new true node ends a chain that changes the grid:
                // searches from open on are no longer asked.
                size_t open = count;
                int found = -1;
                for (const int state : active) {
                    if (!(state & 1))
                        continue;
                    for (size_t lane = 0; lane < lanes && lane * 64 < open; ++lane) {
                        const size_t below = open - lane * 64;
                        std::uint64_t rest = level[size_t(state) * lanes + lane];
                        if (below < 64)
                            rest &= (std::uint64_t(1) << below) - 1;
                        for (; rest; rest &= rest - 1) {
                            const size_t bit = lane * 64 + size_t(std::countr_zero(rest));
                            if (!change<true>(starts[batch + bit], state / 2, nullptr))
                                continue;
                            found = int(bit);
                            open = bit;
                            break;
                        }
                    }
                }
                if (found >= 0) {
                    winner = int(batch) + found;
                    limit = depth;
                    break;
                }
            }
        }
        return winner;
    }

    template <typename Set> std::optional<Step> ChainGraph<Set>::first(int start) const
    {
        const size_t states = nodes.size() * 2;
        Borrowed<Searches> borrowed;
        std::vector<int>& parent = borrowed->parents;
        std::vector<int>& queue = borrowed->queues;
        parent.assign(states, -2);
        queue.resize(states);
        size_t next = 0;
        size_t last = 1;
        queue[0] = start * 2;
        parent[size_t(start) * 2] = -1;
        for (int depth = 1; depth < longestChain && next < last; ++depth) {
            for (const size_t level = last; next < level; ++next) {
                const int state = queue[next];
                const int node = state / 2;
                const bool on = state & 1;
                for (int other : on ? weakLinks.of(size_t(node)) : strongLinks.of(size_t(node))) {
                    const int target = other * 2 + (on ? 0 : 1);
                    if (parent[size_t(target)] != -2)
                        continue;
                    parent[size_t(target)] = state;
                    queue[last++] = target;
                    if (on || depth + 1 < 4)
                        continue;
                    Step found;
                    if (!change<false>(start, other, &found))
                        continue;
                    describe(other, parent.data(), found);
                    return found;
                }
            }
        }
        return std::nullopt;
    }

    template <typename Set>
    bool ChainGraph<Set>::rest(const std::vector<int>& starts, const StepSink& sink) const
    {
        constexpr int longest = longestChain;
        const size_t states = nodes.size() * 2;
        // Each search has its row of parents and its queue in one block for all (a vector each
        // made rating the qqwing expert file a tenth slower), the queues left unset.
        // The blocks are kept from call to call on each thread: fresh ones, hundreds of
        // kilobytes each, were mapped and faulted in by the kernel on every call.
        Borrowed<Searches> borrowed;
        Searches& scratch = *borrowed;
        scratch.parents.assign(starts.size() * states, -2);
        if (scratch.queues.size() < starts.size() * states)
            scratch.queues.resize(starts.size() * states);
        int* const parents = scratch.parents.data();
        int* const queues = scratch.queues.data();
        std::vector<size_t> next(starts.size(), 0);
        std::vector<size_t> last(starts.size(), 1);
        std::vector<size_t> active(starts.size());
        for (size_t search = 0; search < starts.size(); ++search) {
            queues[search * states] = starts[search] * 2;
            parents[search * states + size_t(starts[search]) * 2] = -1;
            active[search] = search;
        }
        // A chain and its reverse, or two routes to the same end, change the same.
        SeenChanges seen;
        bool handedOn = false;
        for (int depth = 1; depth < longest && !active.empty(); ++depth) {
            for (size_t search : active) {
                int* parent = &parents[search * states];
                int* queue = &queues[search * states];
                for (const size_t level = last[search]; next[search] < level; ++next[search]) {
                    const int state = queue[next[search]];
                    const int node = state / 2;
                    const bool on = state & 1;
                    for (int other :
                        on ? weakLinks.of(size_t(node)) : strongLinks.of(size_t(node))) {
                        const int target = other * 2 + (on ? 0 : 1);
                        if (parent[target] != -2)
                            continue;
                        parent[target] = state;
                        queue[last[search]++] = target;
                        if (on || depth + 1 < 4)
                            continue;
                        Step found;
                        if (!change<false>(starts[search], other, &found) || !seen.add(found))
                            continue;
                        // The first chain that changes anything was handed on by find.
                        if (!handedOn) {
                            handedOn = true;
                            continue;
                        }
                        describe(other, parent, found);
                        if (sink(std::move(found)))
                            return true;
                    }
                }
            }
            std::erase_if(active, [&](size_t search) { return next[search] == last[search]; });
        }
        return false;
    }
}

namespace {

    // The graph's sets in the fewest words the board's cells need, two for a 9 x 9 board
    // rather than the ten a 25 x 25 one does: this took rating the qqwing expert file from
    // 0.97 s to 0.90 s.
    bool findChains(
        const Grid& grid, ChainKind kind, bool everyEnd, bool told, const StepSink& sink)
    {
        if (grid.cellCount() <= 2 * 64)
            return ChainGraph<CellBits<2>>(grid, kind, everyEnd, told).find(sink);
        if (grid.cellCount() <= 4 * 64)
            return ChainGraph<CellBits<4>>(grid, kind, everyEnd, told).find(sink);
        return ChainGraph<CellSet>(grid, kind, everyEnd, told).find(sink);
    }

}

bool findXChain(const Grid& grid, const Limits& limits, int, const StepSink& sink)
{
    return findChains(grid, ChainKind::x, false, limits.told, sink);
}

bool findXyChain(const Grid& grid, const Limits& limits, int, const StepSink& sink)
{
    return findChains(grid, ChainKind::xy, false, limits.told, sink);
}

bool findAlternatingChain(const Grid& grid, const Limits& limits, int, const StepSink& sink)
{
    return findChains(grid, ChainKind::alternating, limits.allForms, limits.told, sink);
}

}
