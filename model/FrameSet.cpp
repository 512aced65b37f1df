// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameSet.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Complex.h"
#include "ExtendedLoops.h"
#include "FastSum.h"
#include "RealPart.h"
#include "SineCosine.h"
#include "Twin.h"
#include "ViewWindow.h"

namespace ondrova {

namespace {

constexpr int32_t kColumnsPerBlock = 64;
static_assert(kColumnsPerBlock <= kFastSumMaxColumns);

// The wave numbers of every sum: k(0) = kMin, k(n+1) = k(n) + waveNumberStep, while below kMax.
struct Terms {
  std::vector<Extended> k;
  std::vector<Extended> omega;  // unchecked; an overflow shows as a non-finite phase
  bool kOverflows = false;      // the running k leaves the extended range
  std::vector<Extended> weight;  // the amplitudes; empty when all are equal
};

Terms makeTerms(const SimulationState& s, int64_t M, bool overflows, const Dispersion& d,
                Amplitudes amplitudes) {
  Terms t;
  t.kOverflows = overflows;
  t.k.reserve(static_cast<size_t>(M));
  t.omega.reserve(static_cast<size_t>(M));
  visitWaveNumbers(waveNumbersOf(s), M, [&](Extended k) {
    t.k.push_back(k);
    t.omega.push_back(d.omega(s.proportionality, k));
    return true;
  });
  t.weight = amplitudeWeights(s, amplitudes, t.k);
  return t;
}

struct FrameInput {
  ViewEdges view;
  Extended simTime;
};

// One column exactly as written, every operation checked: raises the first error.
// weight: the amplitudes of the terms, or empty when all are equal.
int32_t computeColumnChecked(const SimulationState& s, const FrameInput& f, const Dispersion& d,
                             const std::vector<Extended>& weight, int32_t i, int32_t clientWidth, int32_t clientHeight) {
  Complex S;
  const WaveNumberSequence waveNumbers = waveNumbersOf(s);
  Extended k = waveNumbers.kMin;
  size_t n = 0;
  do {
    const Extended omega = d.omegaChecked(s.proportionality, k);
    const Extended phi = sub(mul(columnToWorld(f.view, i, clientWidth), k), mul(omega, f.simTime));
    Complex term = unitPhasor(phi);
    if (!weight.empty()) term = {mul(weight[n], term.sine), mul(weight[n], term.cosine)};
    S = complexSum(S, term);
    k = waveNumbers.nextChecked(k);
    ++n;
  } while (waveNumbers.continuesAt(k));
  const Extended m = modulusOf(S);
  return valueToRow(f.view, mul(m, m), clientHeight);
}

// A worker's tables for the columns of one frame, filled again whenever it moves on to
// another frame and reused, so that a column allocates nothing: the wave numbers and
// omega * t as exact pairs of doubles (when every one splits exactly), and room for the
// phases of two columns and their sines and cosines.
struct ColumnScratch {
  void fill(const std::vector<Extended>& k, const std::vector<Extended>& omegaT) {
    const size_t M = k.size();
    for (std::vector<double>* v : {&kHi, &kLo, &cHi, &cLo}) v->resize(M);
    for (std::vector<double>* v : {&xHi, &xLo, &sinHi, &sinLo, &cosHi, &cosLo}) v->resize(2 * M);
    pairs = true;
    for (size_t n = 0; n < M && pairs; ++n) {
      pairs = splitExactly(k[n], kHi[n], kLo[n]) && splitExactly(omegaT[n], cHi[n], cLo[n]);
    }
  }
  bool pairs = true;
  std::vector<double> kHi, kLo, cHi, cLo, xHi, xLo, sinHi, sinLo, cosHi, cosLo;
};

// The sums over the terms of the two columns at xs (the same column twice where a block
// has one left), unchecked: a non-finite phase turns a sum into NaN, and a NaN sum sends
// its column through the checked path, which raises the right error. The phases of both
// go through the sine-cosine kernel together; then each column's terms are added one by
// one in their order.
void sumTwoColumns(const Extended (&xs)[2], const Terms& terms, const std::vector<Extended>& omegaT,
                   ColumnScratch& w, Complex (&sums)[2]) {
  if (terms.kOverflows) {
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    sums[0] = sums[1] = {nan, nan};
    return;
  }
  const size_t M = terms.k.size();
  if (w.pairs) {
    splitPhasesOfTwoColumns(xs[0], xs[1], w.kHi.data(), w.kLo.data(), w.cHi.data(),
                                 w.cLo.data(), M, w.xHi.data(), w.xLo.data());
  } else {
    for (size_t c = 0; c < 2; ++c)
      splitPhases(xs[c], terms.k.data(), omegaT.data(), M, w.xHi.data() + c * M, w.xLo.data() + c * M);
  }
  if (sineCosineDD(w.xHi.data(), w.xLo.data(), 2 * M, w.sinHi.data(), w.sinLo.data(),
                   w.cosHi.data(), w.cosLo.data())) {
    Extended s[4] = {0, 0, 0, 0};
    if (terms.weight.empty())
      sumTermsOfTwoColumns(w.sinHi.data(), w.sinLo.data(), w.cosHi.data(), w.cosLo.data(), M, s);
    else
      sumWeightedTermsOfTwoColumns(terms.weight.data(), w.sinHi.data(), w.sinLo.data(), w.cosHi.data(),
                            w.cosLo.data(), M, s);
    sums[0] = {s[0], s[1]};
    sums[1] = {s[2], s[3]};
    return;
  }
  // A phase of 0, too close to 0 for two doubles, beyond 2^63 or not finite (rare): one
  // term at a time.
  for (size_t c = 0; c < 2; ++c) {
    Complex S;
    for (size_t m = 0; m < M; ++m) {
      Complex term = unitPhasorUnchecked(xs[c] * terms.k[m] - omegaT[m]);
      if (!terms.weight.empty()) term = {terms.weight[m] * term.sine, terms.weight[m] * term.cosine};
      S.sine = S.sine + term.sine;
      S.cosine = S.cosine + term.cosine;
    }
    sums[c] = S;
  }
}

// Column i's pixel row from its sum, or from the checked path when the sum is not
// finite. length: where the sum's length goes, for the real part's envelope.
int32_t finishColumn(const SimulationState& s, const FrameInput& f, const Dispersion& d,
                     const Complex& S, const Terms& terms, int32_t i, int32_t clientWidth, int32_t clientHeight,
                     Extended* length = nullptr) {
  if (!std::isfinite(S.sine) || !std::isfinite(S.cosine))
    return computeColumnChecked(s, f, d, terms.weight, i, clientWidth, clientHeight);
  const Extended m = modulusOf(S);
  if (length) *length = m;
  return valueToRow(f.view, mul(m, m), clientHeight);
}

// The bookkeeping of one frame while the workers compute it.
struct FrameSlot {
  std::atomic<int32_t> unitsLeft{0};
  // Made by the first unit of the frame that runs. Not std::call_once: a bad_alloc
  // thrown through glibc's pthread_once unwinds through a frame whose personality
  // routine glibc loads from libgcc_s on demand, which fails when memory is short, and
  // the process aborts instead of reporting "Out of memory".
  std::atomic<bool> rowMade{false};
  // Guards the making of the row and the first error.
  std::mutex mutex;
  // The frame's row, or its first error: column -1 when nothing of the row was made.
  struct Outcome {
    std::vector<int32_t> row;
    int32_t errorColumn = std::numeric_limits<int32_t>::max();
    std::exception_ptr error;
  } outcome;
};

// Units of work a worker should find at least, so that the last ones leave no core idle
// for long; a frame is split into units only when the run has fewer frames than that.
constexpr int64_t kUnitsPerWorker = 64;

// The shared work of one computation: units are runs of blocks of columns of one frame
// (a whole frame where the run has frames enough), frame by frame. A unit costs two
// atomic operations and a frame's tables are made once by a worker that takes it, so
// whole frames keep the work that is not the columns' out of the way.
class ParallelRun {
 public:
  ParallelRun(const SimulationState& s, const Terms& terms, std::vector<FrameInput> frames,
              const Dispersion& d, int32_t clientWidth, int32_t clientHeight)
      : s_(s), terms_(terms), frames_(std::move(frames)), dispersion_(d), clientWidth_(clientWidth), clientHeight_(clientHeight),
        blocksPerFrame_((clientWidth + kColumnsPerBlock - 1) / kColumnsPerBlock),
        slots_(frames_.size()) {}

  ~ParallelRun() { stop(); }

  // A thread that cannot be started raises std::system_error; those already started
  // are stopped by Stop or the destructor.
  void start(unsigned workers) {
    if (blocksPerFrame_ == 0) return;
    const int64_t frameCount = static_cast<int64_t>(slots_.size());
    const int64_t wanted = kUnitsPerWorker * static_cast<int64_t>(workers);
    const int64_t split = frameCount >= wanted ? 1 : std::min<int64_t>(blocksPerFrame_, (wanted + frameCount - 1) / frameCount);
    blocksPerUnit_ = static_cast<int32_t>((blocksPerFrame_ + split - 1) / split);
    unitsPerFrame_ = (blocksPerFrame_ + blocksPerUnit_ - 1) / blocksPerUnit_;
    for (FrameSlot& slot : slots_) slot.unitsLeft.store(unitsPerFrame_, std::memory_order_relaxed);
    threads_.reserve(workers);
    for (unsigned w = 0; w < workers; ++w) {
      threads_.emplace_back([this] { work(); });
      keepOnOwnCore(threads_.back(), w);
    }
  }

  void stop() {
    stop_.store(true);
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }

  bool frameDone(size_t j) const { return slots_[j].unitsLeft.load(std::memory_order_acquire) == 0; }

  // Waits up to a moment for frame j; true when it is done. The workers wake this thread
  // only when every frame it will take is done, not at every frame: a wake-up takes a
  // core from the workers.
  bool waitForFrame(size_t j) {
    std::unique_lock lock(doneMutex_);
    return doneSignal_.wait_for(lock, std::chrono::milliseconds(15), [&] { return frameDone(j); });
  }

  using Outcome = FrameSlot::Outcome;
  Outcome& result(size_t j) { return slots_[j].outcome; }

  // Before Start: the real part's rows are written beside the frames' own.
  void keepRealPart(RealPartWriter* writer) { realPart_ = writer; }
  // Before Start: the sums through the fast sum where it decides the rows.
  void useFastSum(const FastSumTerms* fast) { fast_ = fast; }

 private:
  // What a worker keeps from unit to unit: the frame's table of omega * t and its column
  // tables, made again whenever it moves on to another frame.
  struct WorkerTables {
    std::vector<Extended> omegaT;
    ColumnScratch scratch;
    FastSumWorker fast;
    size_t frame = std::numeric_limits<size_t>::max();
  };

  void work() {
    const size_t total = slots_.size() * static_cast<size_t>(unitsPerFrame_);
    WorkerTables tables;
    for (;;) {
      const size_t unit = next_.fetch_add(1, std::memory_order_relaxed);
      if (unit >= total || stop_.load(std::memory_order_relaxed)) return;
      const size_t j = unit / static_cast<size_t>(unitsPerFrame_);
      if (static_cast<int64_t>(j) > lastNeededFrame_.load()) return;
      const int32_t firstBlock = static_cast<int32_t>(unit % static_cast<size_t>(unitsPerFrame_)) * blocksPerUnit_;
      computeUnit(j, firstBlock, std::min(blocksPerFrame_, firstBlock + blocksPerUnit_), tables);
      if (slots_[j].unitsLeft.fetch_sub(1, std::memory_order_acq_rel) == 1) frameFinished();
    }
  }

  // Worker w stays on the w-th core the process may use (cycling through them). Left
  // to the scheduler, two workers started while this thread still runs may share one
  // core while another program runs on the other: with the group scheduling of a
  // desktop session that counts as balanced and stays so, and the run takes twice as
  // long. Units are taken from one queue, so a worker whose core is busier simply
  // takes fewer. Where the placement cannot be set, the scheduler places the worker.
  static void keepOnOwnCore(std::thread& thread, unsigned w) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    const int count = CPU_COUNT(&allowed);
    if (count < 2) return;
    int index = static_cast<int>(w % static_cast<unsigned>(count));
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (!CPU_ISSET(cpu, &allowed) || index-- != 0) continue;
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(cpu, &one);
      pthread_setaffinity_np(thread.native_handle(), sizeof one, &one);
      return;
    }
  }

  // Wakes the waiting thread once every frame it needs may be done: all of them, or all
  // up to the first that failed. Frames after a failing one may have been counted too;
  // the thread then finds a frame not done and waits again, and the last frame it needs
  // wakes it once more.
  void frameFinished() {
    const int64_t done = framesDone_.fetch_add(1, std::memory_order_acq_rel) + 1;
    const int64_t needed = std::min(static_cast<int64_t>(slots_.size()) - 1, lastNeededFrame_.load()) + 1;
    if (done >= needed) {
      std::lock_guard lock(doneMutex_);
      doneSignal_.notify_all();
    }
  }

  // Makes frame j's rows where no unit of it did yet (the real part's too: on the
  // workers, not before them), and this worker's tables for the frame; false after
  // recording the error.
  bool prepareFrame(size_t j, WorkerTables& tables) {
    FrameSlot& slot = slots_[j];
    const FrameInput& f = frames_[j];
    try {
      if (!slot.rowMade.load(std::memory_order_acquire)) {
        std::lock_guard lock(slot.mutex);
        if (!slot.rowMade.load(std::memory_order_relaxed)) {
          slot.outcome.row.resize(static_cast<size_t>(clientWidth_));
          if (realPart_) realPart_->makeRows(j);
          slot.rowMade.store(true, std::memory_order_release);
        }
      }
      if (tables.frame != j) {
        tables.frame = std::numeric_limits<size_t>::max();
        tables.omegaT.resize(terms_.omega.size());
        for (size_t n = 0; n < tables.omegaT.size(); ++n) tables.omegaT[n] = terms_.omega[n] * f.simTime;
        tables.scratch.fill(terms_.k, tables.omegaT);
        if (fast_) tables.fast.prepareFrame(*fast_, tables.omegaT);
        tables.frame = j;
      }
    } catch (...) {
      recordError(j, -1, std::current_exception());
      return false;
    }
    return true;
  }

  void computeUnit(size_t j, int32_t firstBlock, int32_t endBlock, WorkerTables& tables) {
    if (!prepareFrame(j, tables)) return;
    const RealPartWriter::Rows realRows = realPart_ ? realPart_->rowsOf(j) : RealPartWriter::Rows{};
    for (int32_t block = firstBlock; block < endBlock; ++block) {
      if (stop_.load(std::memory_order_relaxed)) return;
      if (!computeBlock(j, block, tables, realRows)) return;
    }
  }

  // False after an error, which ends the frame's unit.
  bool computeBlock(size_t j, int32_t block, WorkerTables& tables, const RealPartWriter::Rows& realRows) {
    FrameSlot& slot = slots_[j];
    const FrameInput& f = frames_[j];
    int32_t i = block * kColumnsPerBlock;
    const int32_t end = std::min(clientWidth_, i + kColumnsPerBlock);
    int32_t* const row = slot.outcome.row.data();
    FastSumWorker& fast = tables.fast;
    // The block's columns through the fast sum first; those it leaves go the exact way
    // below, which also raises their errors in order.
    const int32_t first = i;
    fast.clear();
    if (fast_) {
      Extended positions[kColumnsPerBlock];
      fastSumColumnPositions(f.view.xMin, f.view.xMax, first, end - first, clientWidth_, positions);
      if (fast.sumColumns(*fast_, positions, end - first,
                          {f.view.yMax, clientHeight_, realPart_ ? realPart_->halfRange() : 0}) == 0) {
        fast.storeRows(row + first, realRows.real ? realRows.real + first : nullptr,
                       realRows.upper ? realRows.upper + first : nullptr,
                       realRows.lower ? realRows.lower + first : nullptr);
        return true;
      }
    }
    // Two columns at a time where the block has them.
    while (i < end) {
      if (stop_.load(std::memory_order_relaxed)) return false;  // a column can take milliseconds
      if (fast.decided(i - first)) {
        row[i] = fast.row(i - first);
        if (realPart_)
          realPart_->writeRows(j, i, fast.realRow(i - first), fast.upperRow(i - first), fast.lowerRow(i - first));
        ++i;
        continue;
      }
      int32_t count = std::min(2, end - i);
      // The columns' places first, as a single column takes it; a second column whose
      // place cannot be computed waits for the next round, which raises its error.
      Extended xs[2];
      try {
        xs[0] = columnToWorld(f.view, i, clientWidth_);
      } catch (...) {
        recordError(j, i, std::current_exception());
        return false;
      }
      xs[1] = xs[0];
      if (count == 2) {
        try {
          xs[1] = columnToWorld(f.view, i + 1, clientWidth_);
        } catch (...) {
          count = 1;
        }
      }
      Complex sums[2];
      sumTwoColumns(xs, terms_, tables.omegaT, tables.scratch, sums);
      for (int32_t c = 0; c < count; ++c, ++i) {
        try {
          Extended length = std::numeric_limits<Extended>::quiet_NaN();
          row[i] = finishColumn(s_, f, dispersion_, sums[c], terms_, i, clientWidth_, clientHeight_, &length);
          if (realPart_) realPart_->write(j, i, sums[c].cosine, length);
        } catch (...) {
          recordError(j, i, std::current_exception());
          return false;
        }
      }
    }
    return true;
  }

  void recordError(size_t j, int32_t column, std::exception_ptr error) {
    FrameSlot& slot = slots_[j];
    {
      std::lock_guard lock(slot.mutex);
      if (column < slot.outcome.errorColumn) {
        slot.outcome.errorColumn = column;
        slot.outcome.error = error;
      }
    }
    int64_t last = lastNeededFrame_.load();
    while (static_cast<int64_t>(j) < last && !lastNeededFrame_.compare_exchange_weak(last, j)) {
    }
  }

  const SimulationState& s_;
  const Terms& terms_;
  const std::vector<FrameInput> frames_;
  const Dispersion& dispersion_;
  const int32_t clientWidth_, clientHeight_;
  const int32_t blocksPerFrame_;
  int32_t blocksPerUnit_ = 1, unitsPerFrame_ = 1;
  std::vector<FrameSlot> slots_;
  // Read at every block: kept apart from the counters the workers write, so that a
  // worker taking a unit does not take this line from the other.
  alignas(64) std::atomic<bool> stop_{false};
  std::atomic<int64_t> lastNeededFrame_{std::numeric_limits<int64_t>::max()};
  alignas(64) std::atomic<size_t> next_{0};
  std::atomic<int64_t> framesDone_{0};
  std::mutex doneMutex_;
  std::condition_variable doneSignal_;
  std::vector<std::thread> threads_;
  RealPartWriter* realPart_ = nullptr;
  const FastSumTerms* fast_ = nullptr;
};

// A heap block as glibc's allocator hands it out: an 8-byte header, a multiple of 16
// bytes, 32 at least; nothing for an empty row.
int64_t heapBytes(int64_t requested) {
  if (requested <= 0) return 0;
  return std::max<int64_t>(32, (requested + 8 + 15) / 16 * 16);
}

[[noreturn]] void raiseOutOfMemory() { throw ModelError(userText(kOutOfMemoryText)); }

}  // namespace

int64_t rowBytes(int32_t clientWidth) {
  return static_cast<int64_t>(sizeof(FrameRow)) + heapBytes(4 * int64_t{std::max(clientWidth, 0)});
}

int64_t frameBytes(int32_t clientWidth) {
  return static_cast<int64_t>(sizeof(FrameRow) + sizeof(FrameInput) + sizeof(FrameSlot)) +
         heapBytes(4 * int64_t{std::max(clientWidth, 0)});
}

RunSize checkRunIsFeasible(const SimulationState& s, int64_t F, int32_t clientWidth) {
  return checkRunLimits(s, F, clientWidth, frameBytes(clientWidth));
}

int64_t frameCount(const SimulationState& s) { return ceil64(mul(s.duration, s.framesPerSecond)); }

std::optional<int64_t> refuseInfeasibleRun(const SimulationState& s, int32_t clientWidth) {
  int64_t F = 0;
  try {
    F = frameCount(s);
  } catch (const FloatError&) {
    return std::nullopt;
  }
  checkRunIsFeasible(s, F, clientWidth);
  return F;
}

namespace {

// computeRun's work on run, whose parameters are set; tableMade once its row table is.
void computeInto(ComputedRun& run, const RunInput& in, ComputeHost& host, unsigned workers, bool& tableMade) {
  const SimulationState& s = run.parameters;
  const int64_t F64 = frameCount(s);
  const int32_t clientWidth = in.clientWidth;
  const int32_t clientHeight = in.clientHeight;
  const Dispersion& d = dispersionOf(in.dispersion);
  refuseUndefinedRelation(d, s.proportionality, s.kMin, s.kMax);
  const RunSize size = checkRunIsFeasible(s, F64, clientWidth);
  const int32_t F = static_cast<int32_t>(std::max<int64_t>(F64, std::numeric_limits<int32_t>::min()));

  if (F < 0) throw ModelError(userText(kNegativeFrameCountText));  // before anything changes
  host.setProgressMax(F);
  host.setProgressPosition(0);
  host.showProgress();

  try {
    run.frames.resize(static_cast<size_t>(F));
  } catch (const std::bad_alloc&) {
    raiseOutOfMemory();
  }
  tableMade = true;
  run.simTime = 0;
  run.view = edgesOf(s);
  // The teaching views' share: the run's clock and velocities, and the real part's rows
  // when asked for and within the limit; dropped again unless the run completes. Made
  // before the workers, so it outlives them.
  RealPartWriter realPart(run, s, in, F);
  run.frame = in.frame;
  if (in.frame == ViewFrame::Lab) {
    run.clock.lab = true;
    run.clock.group = run.velocities.group;
  }

  if (F > 0) {
    // What the frames need besides their rows, made before the first frame: a failure
    // here is one of frame 0 before its row is touched.
    std::unique_ptr<const Terms> terms;
    std::unique_ptr<const FastSumTerms> fast;
    std::unique_ptr<ParallelRun> parallel;
    try {
      terms = std::make_unique<const Terms>(clientWidth > 0 ? makeTerms(s, size.terms, size.kOverflows, d, in.amplitudes)
                                                   : Terms{});

      // Each frame's window and time by the repeated additions the frames go through;
      // unchecked here, the additions are made again, checked, as frames are finished.
      std::vector<FrameInput> frames(static_cast<size_t>(F));
      Extended t = 0, left = s.xMin, right = s.xMax;
      for (FrameInput& f : frames) {
        f = {{left, right, s.yMax}, t};
        if (run.clock.lab) {
          const FrameClock lab = labFrame(run.clock, {left, right, t});
          f.view.xMin = lab.xMin;
          f.view.xMax = lab.xMax;
        }
        t = t + 1.0L / s.framesPerSecond;
        left = left + s.drift;
        right = right + s.drift;
      }

      parallel = std::make_unique<ParallelRun>(s, *terms, std::move(frames), d, clientWidth, clientHeight);
      if (realPart.active()) parallel->keepRealPart(&realPart);
      if (in.sumMethod == SumMethod::Fast && !terms->kOverflows) {
        fast = std::make_unique<const FastSumTerms>(terms->k, s.waveNumberStep, terms->weight);
        if (fast->usable()) parallel->useFastSum(fast.get());
      }
      parallel->start(workers != 0 ? workers : std::max(1u, std::thread::hardware_concurrency()));
    } catch (const std::bad_alloc&) {
      raiseOutOfMemory();
    } catch (const std::system_error&) {  // a thread that could not be started
      raiseOutOfMemory();
    }

    // The user may cancel whenever events are served: now and then while a frame is
    // awaited, and at least every moment when frames come faster than that.
    using Clock = std::chrono::steady_clock;
    auto lastServed = Clock::now();
    const auto serveAndAskToCancel = [&] {
      host.serveEventsWhileBusy();
      lastServed = Clock::now();
      return host.cancelRequested();
    };
    const auto cancel = [&] {
      parallel->stop();
      FrameSet().swap(run.frames);
      run.simTime = 0;
      run.view = edgesOf(s);
      host.hideProgress();
    };

    for (int32_t j = 0; j < F; ++j) {
      while (!parallel->frameDone(static_cast<size_t>(j)) && !parallel->waitForFrame(static_cast<size_t>(j))) {
        if (serveAndAskToCancel()) return cancel();
      }
      ParallelRun::Outcome& out = parallel->result(static_cast<size_t>(j));
      FrameRow& row = run.frames[static_cast<size_t>(j)];
      if (out.error) {
        parallel->stop();
        if (out.errorColumn >= 0) {
          try {
            row.resize(static_cast<size_t>(clientWidth));
          } catch (const std::bad_alloc&) {
            raiseOutOfMemory();
          }
          std::copy_n(out.row.begin(), out.errorColumn, row.begin());
        }
        try {
          std::rethrow_exception(out.error);
        } catch (const std::bad_alloc&) {
          raiseOutOfMemory();
        }
      }
      row = std::move(out.row);
      run.simTime = add(run.simTime, div(1.0L, s.framesPerSecond));
      host.setProgressPosition(j);
      run.view.xMin = add(run.view.xMin, s.drift);
      run.view.xMax = add(run.view.xMax, s.drift);
      if (Clock::now() - lastServed >= std::chrono::milliseconds(15) && serveAndAskToCancel())
        return cancel();
    }
  }

  realPart.keep();
  host.hideProgress();
}

}  // namespace

std::shared_ptr<const ComputedRun> computeRun(const SimulationState& parameters, const RunInput& asked,
                                              ComputeHost& host, unsigned workers,
                                              std::shared_ptr<const ComputedRun>* unfinished) {
  // With a twin beside it the run takes the upper half, and the bar counts both (Twin.h).
  const TwinPlan twin = planTwin(parameters, asked);
  const bool withTwin = twin.state == TwinState::Computed;
  RunInput in = asked;
  in.comparison = Comparison::None;
  if (withTwin) in.clientHeight = runHalfHeight(asked.clientHeight);
  TwinPartHost runPart(host, twin.frames, 0);
  std::shared_ptr<ComputedRun> run;
  try {
    run = std::make_shared<ComputedRun>();
  } catch (const std::bad_alloc&) {
    raiseOutOfMemory();
  }
  run->parameters = parameters;
  run->dispersion = in.dispersion;
  run->amplitudes = in.amplitudes;
  run->clientWidth = in.clientWidth;
  run->clientHeight = in.clientHeight;
  run->twinState = twin.state;
  bool tableMade = false;
  try {
    computeInto(*run, in, withTwin ? static_cast<ComputeHost&>(runPart) : host, workers, tableMade);
    if (withTwin) {
      if (static_cast<int64_t>(run->frames.size()) != twin.frames) {
        host.hideProgress();  // cancelled: the run's part left the bar to the twin's
        return run;
      }
      run->twin = computeTwin(parameters, asked, host, twin.frames, workers);
      if (run->twin->frames.size() != run->frames.size()) {
        // Cancelled during the twin: the run ends as one without frames.
        FrameSet().swap(run->frames);
        for (auto* rows : {&run->realRows, &run->upperRows, &run->lowerRows}) FrameSet().swap(*rows);
        run->simTime = 0;
        run->view = edgesOf(parameters);
        run->twin.reset();
      }
    }
  } catch (...) {
    if (unfinished && tableMade) *unfinished = run;
    throw;
  }
  return run;
}

}  // namespace ondrova
