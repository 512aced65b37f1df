#include "FrameSet.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "Complex.h"
#include "ViewWindow.h"

namespace ondrova {

namespace {

constexpr int32_t kColumnsPerBlock = 64;

// The wave numbers of every sum: k(0) = KMin, k(n+1) = k(n) + DK, while below KMax.
struct Terms {
  std::vector<Extended> k;
  std::vector<Extended> omega;  // unchecked; an overflow shows as a non-finite phase
  bool kOverflows = false;      // the running k leaves the extended range
};

enum class TermCount { Ends, NeverEnds, TooMany };

TermCount CountTerms(const SimulationState& s, int64_t& M, bool& overflows) {
  Extended k = s.KMin;
  M = 0;
  overflows = false;
  do {
    ++M;
    const Extended next = k + s.DK;
    if (std::isinf(next)) {
      overflows = true;
      return TermCount::Ends;
    }
    if (!(next < s.KMax) ) return TermCount::Ends;
    if (next <= k) return TermCount::NeverEnds;  // DK <= 0, or too small to move k
    k = next;
  } while (M < kMaxTermsPerColumn);
  return TermCount::TooMany;
}

Terms MakeTerms(const SimulationState& s, int64_t M, bool overflows, bool linear) {
  Terms t;
  t.kOverflows = overflows;
  t.k.resize(static_cast<size_t>(M));
  t.omega.resize(static_cast<size_t>(M));
  Extended k = s.KMin;
  for (int64_t n = 0; n < M; ++n) {
    t.k[n] = k;
    t.omega[n] = linear ? s.Prop * k : (s.Prop * k) * k;
    k = k + s.DK;
  }
  return t;
}

struct FrameInput {
  ViewEdges view;
  Extended simTime;
};

// One column exactly as written, every operation checked: raises the first error.
int32_t ComputeColumnChecked(const SimulationState& s, const FrameInput& f, bool linear,
                             int32_t i, int32_t CW, int32_t CH) {
  TComplex S;
  Extended k = s.KMin;
  do {
    const Extended omega = linear ? Mul(s.Prop, k) : Mul(Mul(s.Prop, k), k);
    const Extended phi = Sub(Mul(Lx(f.view, i, CW), k), Mul(omega, f.simTime));
    S = CAdd(S, CPolar(phi));
    k = Add(k, s.DK);
  } while (k < s.KMax);
  const Extended m = CAbs(S);
  return Sy(f.view, Mul(m, m), CH);
}

// Per block of columns: the wave numbers and the block's omega*t as exact pairs of
// doubles where they all split (almost always), and room for one column's phases and
// their sines and cosines.
struct ColumnScratch {
  ColumnScratch(const std::vector<Extended>& k, const std::vector<Extended>& omegaT) {
    const size_t M = k.size();
    for (std::vector<double>* v :
         {&kHi, &kLo, &cHi, &cLo, &xHi, &xLo, &sinHi, &sinLo, &cosHi, &cosLo})
      v->resize(M);
    for (size_t n = 0; n < M && pairs; ++n) {
      pairs = SplitExactly(k[n], kHi[n], kLo[n]) && SplitExactly(omegaT[n], cHi[n], cLo[n]);
    }
  }
  bool pairs = true;
  std::vector<double> kHi, kLo, cHi, cLo, xHi, xLo, sinHi, sinLo, cosHi, cosLo;
};

// The same column from the precomputed terms, with the term loop unchecked: a
// non-finite phase turns the sum into NaN, which sends the column through the checked
// path, and that raises the right error. The phases go through the sine-cosine kernel
// together; then the terms are added one by one in their order.
int32_t ComputeColumn(const SimulationState& s, const FrameInput& f, const Terms& terms,
                      const std::vector<Extended>& omegaT, ColumnScratch& w, bool linear,
                      int32_t i, int32_t CW, int32_t CH) {
  if (terms.kOverflows) return ComputeColumnChecked(s, f, linear, i, CW, CH);
  const size_t M = terms.k.size();
  const Extended x = Lx(f.view, i, CW);
  if (w.pairs) {
    SplitProductsMinusPairs(x, w.kHi.data(), w.kLo.data(), w.cHi.data(), w.cLo.data(), M,
                            w.xHi.data(), w.xLo.data());
  } else {
    SplitProductsMinus(x, terms.k.data(), omegaT.data(), M, w.xHi.data(), w.xLo.data());
  }
  TComplex S;
  if (SineCosineDD(w.xHi.data(), w.xLo.data(), M, w.sinHi.data(), w.sinLo.data(),
                   w.cosHi.data(), w.cosLo.data())) {
    AddTerms(w.sinHi.data(), w.sinLo.data(), w.cosHi.data(), w.cosLo.data(), M, S.Re, S.Im);
  } else {
    // A phase of 0, too close to 0 for two doubles, beyond 2^63 or not finite (rare):
    // one term at a time.
    for (size_t n = 0; n < M; ++n) {
      const TComplex term = CPolarUnchecked(x * terms.k[n] - omegaT[n]);
      S.Re = S.Re + term.Re;
      S.Im = S.Im + term.Im;
    }
  }
  if (!std::isfinite(S.Re) || !std::isfinite(S.Im))
    return ComputeColumnChecked(s, f, linear, i, CW, CH);
  const Extended m = CAbs(S);
  return Sy(f.view, Mul(m, m), CH);
}

std::string Thousands(int64_t v) {
  std::string digits = std::to_string(v);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

// The shared work of one computation: units are blocks of columns, frame by frame.
class ParallelRun {
 public:
  ParallelRun(const SimulationState& s, const Terms& terms, std::vector<FrameInput> frames,
              bool linear, int32_t CW, int32_t CH)
      : s_(s), terms_(terms), frames_(std::move(frames)), linear_(linear), CW_(CW), CH_(CH),
        blocksPerFrame_((CW + kColumnsPerBlock - 1) / kColumnsPerBlock),
        slots_(frames_.size()) {
    for (Slot& slot : slots_) slot.blocksLeft.store(blocksPerFrame_);
  }

  ~ParallelRun() { Stop(); }

  void Start(unsigned workers) {
    if (blocksPerFrame_ == 0) return;
    for (unsigned w = 0; w < workers; ++w) threads_.emplace_back([this] { Work(); });
  }

  void Stop() {
    stop_.store(true);
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }

  bool FrameDone(size_t j) const { return slots_[j].blocksLeft.load() == 0; }

  // Waits up to a moment for frame j; true when it is done.
  bool WaitForFrame(size_t j) {
    std::unique_lock lock(doneMutex_);
    return doneSignal_.wait_for(lock, std::chrono::milliseconds(15), [&] { return FrameDone(j); });
  }

  // The frame's row, or its first error: column -1 when the row could not be made.
  struct Outcome {
    std::vector<int32_t> row;
    int32_t errorColumn = std::numeric_limits<int32_t>::max();
    std::exception_ptr error;
  };
  Outcome& Result(size_t j) { return slots_[j].outcome; }

 private:
  struct Slot {
    std::atomic<int32_t> blocksLeft{0};
    std::once_flag rowMade;
    std::mutex errorMutex;
    Outcome outcome;
  };

  void Work() {
    const size_t total = slots_.size() * static_cast<size_t>(blocksPerFrame_);
    for (;;) {
      const size_t unit = next_.fetch_add(1);
      if (unit >= total || stop_.load()) return;
      const size_t j = unit / static_cast<size_t>(blocksPerFrame_);
      if (static_cast<int64_t>(j) > lastNeededFrame_.load()) return;
      ComputeBlock(j, static_cast<int32_t>(unit % static_cast<size_t>(blocksPerFrame_)));
      if (slots_[j].blocksLeft.fetch_sub(1) == 1) {
        std::lock_guard lock(doneMutex_);
        doneSignal_.notify_all();
      }
    }
  }

  void ComputeBlock(size_t j, int32_t block) {
    Slot& slot = slots_[j];
    const FrameInput& f = frames_[j];
    int32_t i = block * kColumnsPerBlock;
    const int32_t end = std::min(CW_, i + kColumnsPerBlock);
    try {
      std::call_once(slot.rowMade, [&] { slot.outcome.row.resize(static_cast<size_t>(CW_)); });
    } catch (...) {
      RecordError(j, -1, std::current_exception());
      return;
    }
    std::vector<Extended> omegaT(terms_.omega.size());
    for (size_t n = 0; n < omegaT.size(); ++n) omegaT[n] = terms_.omega[n] * f.simTime;
    ColumnScratch scratch(terms_.k, omegaT);
    for (; i < end; ++i) {
      try {
        slot.outcome.row[static_cast<size_t>(i)] =
            ComputeColumn(s_, f, terms_, omegaT, scratch, linear_, i, CW_, CH_);
      } catch (...) {
        RecordError(j, i, std::current_exception());
        return;
      }
    }
  }

  void RecordError(size_t j, int32_t column, std::exception_ptr error) {
    Slot& slot = slots_[j];
    {
      std::lock_guard lock(slot.errorMutex);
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
  const bool linear_;
  const int32_t CW_, CH_;
  const int32_t blocksPerFrame_;
  std::vector<Slot> slots_;
  std::atomic<size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::atomic<int64_t> lastNeededFrame_{std::numeric_limits<int64_t>::max()};
  std::mutex doneMutex_;
  std::condition_variable doneSignal_;
  std::vector<std::thread> threads_;
};

}  // namespace

RunSize CheckRunIsFeasible(const SimulationState& s, int64_t F, int32_t CW) {
  if (F <= 0) return {};
  const int64_t rowBytes = static_cast<int64_t>(sizeof(FrameRow)) + 4 * int64_t{CW};
  if (F > kMaxFrameSetBytes / rowBytes) {
    throw RunRefused("Körningen har " + Thousands(F) + " bilder med " + Thousands(CW) +
                     " punkter var, mer än de högst " + Thousands(kMaxFrameSetBytes >> 20) +
                     " MB som bilderna får ta i minnet. Minska längden eller upplösningen");
  }
  if (CW <= 0) return {};
  int64_t M = 0;
  bool overflows = false;
  switch (CountTerms(s, M, overflows)) {
    case TermCount::NeverEnds:
      throw RunRefused(
          "Summan över vågtalen tar aldrig slut: med detta vågtalssteg når vågtalet aldrig Max. "
          "Välj Min under Max och ett positivt antal vågor");
    case TermCount::TooMany:
      throw RunRefused("Summan över vågtalen har fler än " + Thousands(kMaxTermsPerColumn) +
                       " termer, det högsta antalet vågor som kan beräknas. Minska antalet vågor");
    case TermCount::Ends:
      break;
  }
  const int64_t columns = F * CW;  // below 2^28 by the memory limit
  if (M > kMaxSinCosPairs / columns) {
    throw RunRefused("Körningen kräver " + Thousands(M) + " vågor i " + Thousands(columns) +
                     " kolumner, fler än de högst " + Thousands(kMaxSinCosPairs) +
                     " sinus- och cosinusvärden som hinner beräknas inom rimlig tid. "
                     "Minska antalet vågor, längden eller upplösningen");
  }
  return {M, overflows};
}

void ComputeSet(SimulationState& s, ComputeHost& host, unsigned workers) {
  const int64_t F64 = Ceil64(Mul(s.Dur, s.Res));
  const int32_t CW = host.ClientWidth();
  const int32_t CH = host.ClientHeight();
  const bool linear = host.LinearDown();
  const RunSize size = CheckRunIsFeasible(s, F64, CW);
  const int32_t F = static_cast<int32_t>(std::max<int64_t>(F64, std::numeric_limits<int32_t>::min()));

  host.SetProgressMax(F);
  host.SetProgressPosition(0);
  host.PlaceProgressPanel(CW / 2 - host.ProgressPanelWidth() / 2,
                          CH / 2 - host.ProgressPanelHeight() / 2);
  host.ShowProgressPanel();

  try {
    s.Sets.resize(static_cast<size_t>(F));
  } catch (const std::bad_alloc&) {
    throw ModelError(kOutOfMemoryText);
  }
  s.SimTime = 0;

  if (F > 0) {
    const Terms terms = CW > 0 ? MakeTerms(s, size.terms, size.kOverflows, linear) : Terms{};

    // Each frame's window and time by the repeated additions the frames go through;
    // unchecked here, the additions are made again, checked, as frames are finished.
    std::vector<FrameInput> frames(static_cast<size_t>(F));
    Extended t = 0, left = s.XMin, right = s.XMax;
    for (FrameInput& f : frames) {
      f = {{left, right, s.YMax}, t};
      t = t + 1.0L / s.Res;
      left = left + s.Drift;
      right = right + s.Drift;
    }

    ParallelRun run(s, terms, std::move(frames), linear, CW, CH);
    run.Start(workers != 0 ? workers : std::max(1u, std::thread::hardware_concurrency()));
    for (int32_t j = 0; j < F; ++j) {
      while (!run.FrameDone(static_cast<size_t>(j)) && !run.WaitForFrame(static_cast<size_t>(j)))
        host.ServeEventsWhileBusy();
      ParallelRun::Outcome& out = run.Result(static_cast<size_t>(j));
      FrameRow& row = s.Sets[static_cast<size_t>(j)];
      if (out.error) {
        run.Stop();
        if (out.errorColumn >= 0) {
          try {
            row.resize(static_cast<size_t>(CW));
          } catch (const std::bad_alloc&) {
            throw ModelError(kOutOfMemoryText);
          }
          std::copy_n(out.row.begin(), out.errorColumn, row.begin());
        }
        try {
          std::rethrow_exception(out.error);
        } catch (const std::bad_alloc&) {
          throw ModelError(kOutOfMemoryText);
        }
      }
      row = std::move(out.row);
      s.SimTime = Add(s.SimTime, Div(1.0L, s.Res));
      host.SetProgressPosition(j);
      s.XMin = Add(s.XMin, s.Drift);
      s.XMax = Add(s.XMax, s.Drift);
    }
  }

  host.HideProgressPanel();
}

}  // namespace ondrova
