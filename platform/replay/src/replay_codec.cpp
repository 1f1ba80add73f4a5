/*
 * Turns a Replay into the bytes of a replay file and back. The encoder builds a payload (header,
 * tagged records by frame, then poses, then the end record) and wraps it in magic, version, length
 * and a CRC-32. The decoder checks that wrapping first and then reads the records until the end
 * tag. Both sides carry the same running values (frame reached, last frame length, last controls,
 * last pose time), because records hold differences from them: a change to what one side writes or
 * updates needs the same change on the other.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/replay/replay.h"
#include "platform/replay/src/byte_io.h"

namespace lp {

namespace replay_io {

// Table-driven, one byte at a time with the low bit first. The register starts as all ones and is
// inverted at the end, so empty input gives 0.
std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      // Eight shifts work out what one byte value does to the register, so the loop over the data
      // needs one lookup a byte.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  // The cast to unsigned matters: where char is signed, a byte of 0x80 or more would sign-extend
  // before the xor.
  for (char ch : bytes) c = table[(c ^ static_cast<std::uint8_t>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace replay_io

namespace {

using replay_io::ByteReader;
using replay_io::ByteWriter;

constexpr std::string_view kMagic = "LPRP";
// 10 bytes before the payload. With the checksum, 14 bytes is the least a file can have.
constexpr std::size_t kFrameBytes = 4 + 2 + 4;  // magic, version, payload length
constexpr std::size_t kChecksumBytes = 4;

// These values stand in the file, so renumbering them makes existing files unreadable. Records
// carry no length of their own, so a reader has to know each tag to get past it.
enum Tag : std::uint8_t {
  kStepTag = 1,
  kCheckTag = 2,
  kEndTag = 3,
  kPoseTag = 4,
  kLengthsTag = 5,  // a run of frames whose steps hold a frame length alone (a window's)
};

// Step fields present.
enum StepBits : std::uint8_t {
  // Fields follow the bits byte in this order, lowest bit first. The decoder takes kTimeScale to
  // be the highest bit when it refuses unknown ones.
  kCalls = 1 << 0,
  kPlacement = 1 << 1,
  kControls = 1 << 2,
  kFrameLength = 1 << 3,
  kCovered = 1 << 4,
  kTimeScale = 1 << 5,
};

// Controls fields written: only those that changed from the controls before.
enum ControlBits : std::uint16_t {
  kThrottle = 1 << 0,
  kSteer = 1 << 1,
  kHandbrake = 1 << 2,
  kHeldBrake = 1 << 3,
  kBrakeKey = 1 << 4,
  kIndicator = 1 << 5,
  kAutopilot = 1 << 6,
  kTopView = 1 << 7,
  kScheme = 1 << 8,
  kButtons = 1 << 9,
  kWheelAngle = 1 << 10,
  kWheelHeld = 1 << 11,
  // All twelve bits set, 0x0FFF; a new field has to raise the shift or the decoder refuses its
  // bit.
  kAllControls = (1 << 12) - 1,
};

// Bounds a decoder holds a file to; a recorded level stays far inside them.
constexpr std::size_t kMaxText = 256;
constexpr std::size_t kMaxPath = 64;
constexpr std::uint64_t kMaxCalls = 256;                // in one step
// 864,000 frames. It also bounds the real time and the pose times, at one second a frame at the
// most.
constexpr std::uint32_t kMaxFrames = 60 * 60 * 60 * 4;  // four hours at 60 frames a second
constexpr int kMaxIndex = 255;
constexpr double kPi = 3.14159265358979323846;
constexpr std::int64_t kMaxPoseCm = 100'000'000;  // a kilometre each way // scene, mode, level,
                                                  // car, driver, scheme

// A bool written as one byte.
void flag(ByteWriter& w, bool b) {
  w.u8(b ? 1 : 0);
}
// Only 0 and 1 are accepted, so each bool has a single encoding; anything else fails the reader
// and gives false.
bool flag(ByteReader& r) {
  const std::uint8_t b = r.u8();
  if (b > 1) r.fail();
  return b == 1;
}

// Writes a 16-bit mask of the fields that differ from `before`, then those fields in bit order.
// With only throttle and handbrake changed the mask is 1 | 4 = 5 and the record takes 2 + 4 + 4 =
// 10 bytes. No change at all still costs the two mask bytes.
void put_controls(ByteWriter& w, const DriverControls& c, const DriverControls& before) {
  std::uint16_t bits = 0;
  if (c.throttle != before.throttle) bits |= kThrottle;
  if (c.steer != before.steer) bits |= kSteer;
  if (c.handbrake != before.handbrake) bits |= kHandbrake;
  if (c.held_brake != before.held_brake) bits |= kHeldBrake;
  if (c.brake_key != before.brake_key) bits |= kBrakeKey;
  if (c.indicator != before.indicator) bits |= kIndicator;
  if (c.autopilot != before.autopilot) bits |= kAutopilot;
  if (c.top_view != before.top_view) bits |= kTopView;
  if (c.scheme != before.scheme) bits |= kScheme;
  if (c.buttons != before.buttons) bits |= kButtons;
  if (c.wheel_angle != before.wheel_angle) bits |= kWheelAngle;
  if (c.wheel_held != before.wheel_held) bits |= kWheelHeld;
  w.u16(bits);
  if (bits & kThrottle) w.f32(c.throttle);
  if (bits & kSteer) w.f32(c.steer);
  if (bits & kHandbrake) w.f32(c.handbrake);
  if (bits & kHeldBrake) w.f32(c.held_brake);
  if (bits & kBrakeKey) flag(w, c.brake_key);
  if (bits & kIndicator) w.u8(static_cast<std::uint8_t>(c.indicator));
  if (bits & kAutopilot) flag(w, c.autopilot);
  if (bits & kTopView) flag(w, c.top_view);
  if (bits & kScheme) w.u8(static_cast<std::uint8_t>(c.scheme));
  if (bits & kButtons) w.varint(c.buttons);
  if (bits & kWheelAngle) w.f32(c.wheel_angle);
  if (bits & kWheelHeld) flag(w, c.wheel_held);
}

// NaN and infinity fail the reader but are still returned; the caller goes on, and decode_replay
// throws the whole result away at its end.
float finite_f32(ByteReader& r) {
  const float v = r.f32();
  if (!std::isfinite(v)) r.fail();
  return v;
}

// The reverse of put_controls: fields whose bit is clear keep their value from `before`, so
// `before` must equal what the encoder compared against.
DriverControls get_controls(ByteReader& r, const DriverControls& before) {
  DriverControls c = before;
  const std::uint16_t bits = r.u16();
  // An unknown bit would mean a field of unknown size, and every byte after it would be read out
  // of place.
  if (bits & ~kAllControls) r.fail();
  if (bits & kThrottle) c.throttle = finite_f32(r);
  if (bits & kSteer) c.steer = finite_f32(r);
  if (bits & kHandbrake) c.handbrake = finite_f32(r);
  if (bits & kHeldBrake) c.held_brake = finite_f32(r);
  if (bits & kBrakeKey) c.brake_key = flag(r);
  if (bits & kIndicator) {
    const std::uint8_t i = r.u8();
    // kAll is taken as the highest valid indicator; an enumerator added after it would be refused
    // here.
    if (i > static_cast<std::uint8_t>(Indicator::kAll)) r.fail();
    c.indicator = static_cast<Indicator>(i);
  }
  if (bits & kAutopilot) c.autopilot = flag(r);
  if (bits & kTopView) c.top_view = flag(r);
  if (bits & kScheme) c.scheme = r.u8();
  if (bits & kButtons) {
    const std::uint64_t b = r.varint();
    if (b > 0xFFFFFFFFu) r.fail();
    c.buttons = static_cast<std::uint32_t>(b);
  }
  if (bits & kWheelAngle) c.wheel_angle = finite_f32(r);
  if (bits & kWheelHeld) c.wheel_held = flag(r);
  return c;
}

// Stored in the file ahead of the argument, independent of the order of the alternatives in OpArg.
enum ArgTag : std::uint8_t { kNoArg = 0, kIntArg = 1, kFloatArg = 2, kStringArg = 3, kBoolArg = 4 };

// Fields go out in the order get_call reads them. Strings and the path carry their own length in
// front, so an empty class name costs one zero byte.
void put_call(ByteWriter& w, const ReplayCall& c) {
  w.u8(static_cast<std::uint8_t>(c.kind));
  w.str(c.root);
  w.varint(c.root_ordinal);
  w.varint(c.path.size());
  for (std::uint32_t i : c.path) w.varint(i);
  w.str(c.class_name);
  w.str(c.op);
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          w.u8(kNoArg);
        } else if constexpr (std::is_same_v<T, int>) {
          w.u8(kIntArg);
          w.svarint(v);
        } else if constexpr (std::is_same_v<T, float>) {
          w.u8(kFloatArg);
          w.f32(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          w.u8(kStringArg);
          w.str(v);
        } else {
          // The last branch takes whichever alternative is left and writes it as a bool, so a new
          // type in OpArg needs a branch of its own above.
          w.u8(kBoolArg);
          flag(w, v);
        }
      },
      c.arg);
}

// Reads the full 64-bit value before comparing, so a number too large for 32 bits is refused and
// not cut down to one that looks valid.
std::uint32_t index32(ByteReader& r, std::uint64_t max) {
  const std::uint64_t v = r.varint();
  if (v > max) r.fail();
  return static_cast<std::uint32_t>(v);
}

ReplayCall get_call(ByteReader& r) {
  ReplayCall c;
  const std::uint8_t kind = r.u8();
  // The range of ReplayCall::Kind, 1 to 4; a new kind has to raise it.
  if (kind < 1 || kind > 4) r.fail();
  c.kind = static_cast<ReplayCall::Kind>(kind);
  c.root = r.str(kMaxText);
  c.root_ordinal = index32(r, 0xFFFF);
  const std::uint64_t depth = r.varint();
  if (depth > kMaxPath) r.fail();
  // A depth over the limit has already failed the reader, so the loop does not start; it also
  // stops as soon as the bytes run out.
  for (std::uint64_t i = 0; i < depth && !r.failed(); ++i) c.path.push_back(index32(r, 0xFFFF));
  c.class_name = r.str(kMaxText);
  c.op = r.str(kMaxText);
  // A failed reader yields 0 here, which is kNoArg, so the argument keeps its default.
  switch (r.u8()) {
    case kNoArg:
      break;
    case kIntArg: {
      const std::int64_t v = r.svarint();
      if (v < INT32_MIN || v > INT32_MAX) r.fail();
      c.arg = static_cast<int>(v);
      break;
    }
    case kFloatArg:
      c.arg = r.f32();
      break;
    case kStringArg:
      c.arg = r.str(kMaxText);
      break;
    case kBoolArg:
      c.arg = flag(r);
      break;
    default:
      r.fail();
  }
  return c;
}

// The counters are written at their full 8 bytes, not as varints. get_clock must read them in this
// same order.
void put_clock(ByteWriter& w, const ClockState& c) {
  w.i64(c.time.frame_scaled);
  w.i64(c.time.frame_real);
  w.i64(c.time.since_start_scaled);
  w.i64(c.time.since_start_real);
  w.i64(c.time.frame_count);
  w.f32(c.time.time_scale);
  w.svarint(c.time.target_frame_rate);
  w.i64(c.fixed_accumulator);
}

ClockState get_clock(ByteReader& r) {
  ClockState c;
  c.time.frame_scaled = r.i64();
  c.time.frame_real = r.i64();
  c.time.since_start_scaled = r.i64();
  c.time.since_start_real = r.i64();
  c.time.frame_count = r.i64();
  c.time.time_scale = finite_f32(r);
  // Held to -1 .. 1000 and not refused: a stored 5000 becomes 1000.
  c.time.target_frame_rate = static_cast<int>(std::clamp<std::int64_t>(r.svarint(), -1, 1000));
  c.fixed_accumulator = r.i64();
  // A clock that runs backwards, or a step remainder of a whole step or more, is no
  // recorded clock.
  if (c.time.since_start_scaled < 0 || c.time.since_start_real < 0 || c.time.frame_count < 0 ||
      c.fixed_accumulator < 0 || c.fixed_accumulator >= kFixedStep || c.time.time_scale < 0.0f) {
    r.fail();
  }
  return c;
}

int small_index(ByteReader& r) {
  const std::uint8_t v = r.u8();
  if (v > kMaxIndex) r.fail();
  return v;
}

// A step that holds a frame length and nothing else: a window's frame, most of them.
bool length_only(const ReplayStep& st) {
  // Each optional part of ReplayStep must be named here. One left out would be lost, since the
  // encoder writes such a step as a bare length.
  return st.frame_length && st.calls.empty() && !st.placement && !st.controls && !st.covered &&
         !st.time_scale;
}

}  // namespace

// kLeft leaves the switch for the last return, so a value outside the enum also reads as "left".
const char* outcome_name(ReplayOutcome outcome) {
  switch (outcome) {
    case ReplayOutcome::kFinished:
      return "finished";
    case ReplayOutcome::kFailed:
      return "failed";
    case ReplayOutcome::kLeft:
      break;
  }
  return "left";
}

// Needs steps in strictly rising frame order, checks by frame and poses by time: the differences
// are written unsigned, and a step backwards would wrap to a huge number that the decoder refuses.
std::string encode_replay(const Replay& replay) {
  ByteWriter p;  // the payload
  const ReplayHeader& h = replay.header;
  // Cut to the length the decoder accepts, so a long build name cannot make the file unreadable.
  p.str(h.build_id.substr(0, kMaxText));
  p.u64(h.scene_hash);
  // One byte each, so scene, mode, level, car and driver have to lie in 0 .. 255.
  p.u8(static_cast<std::uint8_t>(h.scene));
  p.u8(static_cast<std::uint8_t>(h.mode));
  p.u8(static_cast<std::uint8_t>(h.level));
  p.u8(static_cast<std::uint8_t>(h.car));
  p.u8(static_cast<std::uint8_t>(h.driver));
  p.i64(h.start_time);
  p.svarint(h.start_coins);
  p.f32(h.music_volume);
  p.f32(h.sfx_volume);
  put_clock(p, h.clock);
  flag(p, h.covered);
  // Written as the difference from default controls, and decoded against the same. Changing a
  // default in DriverControls would therefore change what existing files mean.
  put_controls(p, h.controls, DriverControls{});

  // Steps and checks by frame; a frame's step (before it) comes before its check (after it).
  DriverControls controls = h.controls;
  // The frame of the last step or check written. Both kinds of record count from it; poses do not.
  std::uint32_t at = 0;
  Ticks length = 0;  // the last frame length written
  std::size_t s = 0, c = 0;
  while (s < replay.steps.size() || c < replay.checks.size()) {
    // Merges the two sorted lists. Each index is compared with its size before the element is
    // read, since either list may run out first.
    const bool step = s < replay.steps.size() && (c == replay.checks.size() ||
                                                  replay.steps[s].frame <= replay.checks[c].frame);
    if (step && length_only(replay.steps[s])) {
      // Consecutive frames of lengths alone, each as the change from the one before: a
      // display's jitter costs a byte or two a frame. A check ends the run at its frame.
      std::size_t e = s + 1;
      // With lengths at frames 10, 11 and 12 and a check at 11, step 11 joins the run (11 > 10)
      // but step 12 does not (11 > 11 is false). The file then holds the run 10 to 11, the check,
      // and a new run for 12, which keeps the records in frame order.
      while (e < replay.steps.size() && length_only(replay.steps[e]) &&
             replay.steps[e].frame == replay.steps[e - 1].frame + 1 &&
             (c == replay.checks.size() || replay.checks[c].frame > replay.steps[e - 1].frame)) {
        ++e;
      }
      p.u8(kLengthsTag);
      p.varint(replay.steps[s].frame - at);
      p.varint(e - s);
      for (; s < e; ++s) {
        // From a length of 0, the lengths 160, 161, 160 are written as 160, 1, -1: two bytes for
        // the first and one for each of the others.
        p.svarint(*replay.steps[s].frame_length - length);
        length = *replay.steps[s].frame_length;
      }
      // The last frame of the run, not the one after it; the decoder arrives at the same number
      // with run_at - 1.
      at = replay.steps[e - 1].frame;
    } else if (step) {
      const ReplayStep& st = replay.steps[s++];
      p.u8(kStepTag);
      p.varint(st.frame - at);
      at = st.frame;
      std::uint8_t bits = 0;
      if (!st.calls.empty()) bits |= kCalls;
      if (st.placement) bits |= kPlacement;
      if (st.controls) bits |= kControls;
      if (st.frame_length) bits |= kFrameLength;
      if (st.covered) bits |= kCovered;
      if (st.time_scale) bits |= kTimeScale;
      // The bits go before the fields because the reader has no other way to tell which follow.
      p.u8(bits);
      if (bits & kCalls) {
        p.varint(st.calls.size());
        for (const ReplayCall& call : st.calls) put_call(p, call);
      }
      if (st.placement) {
        const glm::vec3& v = st.placement->position;
        const glm::quat& q = st.placement->rotation;
        // The quaternion goes out w first, the order in which the decoder hands the seven floats
        // to glm.
        for (float f : {v.x, v.y, v.z, q.w, q.x, q.y, q.z}) p.f32(f);
      }
      if (st.controls) {
        // Compared with the controls last written, or the header's if no step has held any yet.
        put_controls(p, *st.controls, controls);
        controls = *st.controls;
      }
      if (st.frame_length) {
        // Written whole here, not as a change, but `length` still follows it so that the next run
        // of lengths starts from the right value.
        p.varint(static_cast<std::uint64_t>(*st.frame_length));
        length = *st.frame_length;
      }
      if (st.covered) flag(p, *st.covered);
      if (st.time_scale) p.f32(*st.time_scale);
    } else {
      const ReplayCheck& ch = replay.checks[c++];
      p.u8(kCheckTag);
      p.varint(ch.frame - at);
      at = ch.frame;
      p.varint(ch.second);
      p.u32(ch.hash);
    }
  }
  // The poses follow, on a clock of their own.
  Ticks pose_at = 0;
  for (const ReplayPose& pose : replay.poses) {
    p.u8(kPoseTag);
    // Whole milliseconds; any remainder is dropped. Taking the difference between rounded times,
    // not between ticks, keeps the error from adding up over the poses.
    const Ticks ms = pose.time / (kTicksPerSecond / 1000);
    p.varint(static_cast<std::uint64_t>(ms - pose_at));
    pose_at = ms;
    // Rounded to the nearest centimetre: 3.148 m becomes 315. Zigzag keeps small negative
    // positions as short as positive ones.
    p.svarint(std::llround(static_cast<double>(pose.x) * 100.0));
    p.svarint(std::llround(static_cast<double>(pose.z) * 100.0));
    // A full turn is 65536, and the mask wraps negative angles: pi/2 is 16384, and -pi/2 is
    // -16384, stored as 49152. Pi is stored as 32768 and reads back as -pi, the same direction.
    p.u16(static_cast<std::uint16_t>(
        std::lround(static_cast<double>(pose.yaw) / (2.0 * kPi) * 65536.0) & 0xFFFF));
  }
  const ReplayEnd& e = replay.end;
  p.u8(kEndTag);
  p.varint(e.frames);
  p.u8(static_cast<std::uint8_t>(e.outcome));
  p.varint(static_cast<std::uint64_t>(e.real_time));
  // The varint is unsigned, so a negative count is written as 0.
  p.varint(static_cast<std::uint64_t>(std::max(0, e.hits)));
  p.svarint(e.coins);
  p.u32(e.hash);

  ByteWriter f;
  f.bytes().append(kMagic);
  f.u16(h.version);
  f.u32(static_cast<std::uint32_t>(p.bytes().size()));
  f.bytes().append(p.bytes());
  // Covers everything before it: magic, version, length and payload. The sum is computed before
  // u32 appends it, so it does not include itself.
  f.u32(replay_io::crc32(f.bytes()));
  return std::move(f.bytes());
}

// Checks from the outside in: magic, version, length, checksum, and only then the records. `out`
// is cleared at the start, and again if the records fail, so a failed read leaves a default Replay
// and no half-read run.
ReplayRead decode_replay(std::string_view bytes, Replay& out, std::string& error) {
  out = Replay{};
  if (bytes.empty()) {
    error = "the file is empty";
    return ReplayRead::kUnreadable;
  }
  // The size test also keeps the subtractions below from wrapping under zero.
  if (bytes.size() < kFrameBytes + kChecksumBytes || bytes.substr(0, 4) != kMagic) {
    error = "not a replay file";
    return ReplayRead::kUnreadable;
  }
  ByteReader frame(bytes.substr(4, kFrameBytes - 4));
  const std::uint16_t version = frame.u16();
  const std::uint32_t length = frame.u32();
  // Comes before the length and checksum tests, since another version may lay out the rest
  // differently and should be reported as such, not as damage.
  if (version != kReplayFormatVersion) {
    error = "recorded in replay format version " + std::to_string(version) +
            "; this build reads version " + std::to_string(kReplayFormatVersion);
    return ReplayRead::kOtherVersion;
  }
  // The length must match exactly: a file of 100 bytes has to state a payload of 86.
  if (length != bytes.size() - kFrameBytes - kChecksumBytes) {
    error = length > bytes.size() - kFrameBytes - kChecksumBytes
                ? "the file is cut short"
                : "the file has bytes after its end";
    return ReplayRead::kUnreadable;
  }
  const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
  ByteReader tail(bytes.substr(body.size()));
  if (tail.u32() != replay_io::crc32(body)) {
    error = "the checksum does not match: the file is damaged or was not written to its end";
    return ReplayRead::kUnreadable;
  }

  ByteReader r(body.substr(kFrameBytes));
  ReplayHeader& h = out.header;
  h.version = version;
  h.build_id = r.str(kMaxText);
  h.scene_hash = r.u64();
  h.scene = small_index(r);
  h.mode = small_index(r);
  h.level = small_index(r);
  h.car = small_index(r);
  h.driver = small_index(r);
  h.start_time = r.i64();
  const std::int64_t coins = r.svarint();
  if (coins < INT32_MIN || coins > INT32_MAX) r.fail();
  h.start_coins = static_cast<int>(coins);
  h.music_volume = finite_f32(r);
  h.sfx_volume = finite_f32(r);
  h.clock = get_clock(r);
  h.covered = flag(r);
  h.controls = get_controls(r, DriverControls{});

  DriverControls controls = h.controls;
  // 64 bits wide, so a sum past the 32-bit range is still seen as over kMaxFrames and not as a
  // small frame number.
  std::uint64_t at = 0;
  std::uint64_t pose_ms = 0;
  std::int64_t frame_length = 0;  // the last frame length read
  bool ended = false;
  // A read past the end yields tag 0, which no record uses, so a payload without an end record
  // leaves the loop as a failure.
  while (!r.failed() && !ended) {
    const std::uint8_t tag = r.u8();
    if (tag == kLengthsTag) {
      std::uint64_t run_at = at + r.varint();
      const std::uint64_t n = r.varint();
      // An empty run is refused because run_at - 1 below would then lie before its start. The last
      // test keeps step frames strictly rising across both kinds of step record.
      if (n == 0 || run_at + n > kMaxFrames ||
          (!out.steps.empty() && out.steps.back().frame >= run_at)) {
        r.fail();
        break;
      }
      // Steps are added as their bytes are read, with nothing reserved from `n`, so a large count
      // in a short file stops where the bytes end.
      for (std::uint64_t i = 0; i < n && !r.failed(); ++i, ++run_at) {
        frame_length += r.svarint();
        if (frame_length < 1 || frame_length > kTicksPerSecond) r.fail();
        ReplayStep st;
        st.frame = static_cast<std::uint32_t>(run_at);
        st.frame_length = static_cast<Ticks>(frame_length);
        out.steps.push_back(std::move(st));
      }
      at = run_at - 1;
      continue;
    }
    if (tag == kPoseTag) {
      pose_ms += r.varint();
      const std::int64_t x = r.svarint();
      const std::int64_t z = r.svarint();
      const std::uint16_t turn = r.u16();
      // Poses are on their own clock: `at` is neither read nor moved here.
      if (pose_ms > static_cast<std::uint64_t>(kMaxFrames) * 1000 || x < -kMaxPoseCm ||
          x > kMaxPoseCm || z < -kMaxPoseCm || z > kMaxPoseCm) {
        r.fail();
        break;
      }
      ReplayPose pose;
      pose.time = static_cast<Ticks>(pose_ms) * (kTicksPerSecond / 1000);
      pose.x = static_cast<float>(static_cast<double>(x) / 100.0);
      pose.z = static_cast<float>(static_cast<double>(z) / 100.0);
      // Reading the 16 bits as signed brings back the negative half: 49152 becomes -16384, which
      // is -pi/2.
      pose.yaw = static_cast<float>(static_cast<std::int16_t>(turn) / 65536.0 * 2.0 * kPi);
      out.poses.push_back(pose);
      continue;
    }
    if (tag == kEndTag) {
      ReplayEnd& e = out.end;
      const std::uint64_t frames = r.varint();
      const std::uint8_t outcome = r.u8();
      const std::uint64_t real = r.varint();
      const std::uint64_t hits = r.varint();
      const std::int64_t earned = r.svarint();
      e.hash = r.u32();
      // A run cannot end before the last frame that a step or check named. The limit of 2 is
      // kLeft, the last outcome, and has to rise with a new one.
      if (frames > kMaxFrames || frames < at || outcome > 2 ||
          real > static_cast<std::uint64_t>(kMaxFrames) * kTicksPerSecond || hits > 1000000 ||
          earned < INT32_MIN || earned > INT32_MAX) {
        r.fail();
      }
      e.frames = static_cast<std::uint32_t>(frames);
      e.outcome = static_cast<ReplayOutcome>(outcome);
      e.real_time = static_cast<Ticks>(real);
      e.hits = static_cast<int>(hits);
      e.coins = static_cast<int>(earned);
      ended = true;
      break;
    }
    // An unknown record cannot be skipped, as nothing says how long it is.
    if (tag != kStepTag && tag != kCheckTag) {
      r.fail();
      break;
    }
    at += r.varint();
    if (at > kMaxFrames) {
      r.fail();
      break;
    }
    if (tag == kCheckTag) {
      ReplayCheck ch;
      ch.frame = static_cast<std::uint32_t>(at);
      ch.second = index32(r, kMaxFrames);
      ch.hash = r.u32();
      out.checks.push_back(ch);
      continue;
    }
    ReplayStep st;
    st.frame = static_cast<std::uint32_t>(at);
    if (!out.steps.empty() && out.steps.back().frame >= st.frame) r.fail();  // one step a frame
    const std::uint8_t bits = r.u8();
    // Anything from 64 up has a bit above kTimeScale.
    if (bits >= (kTimeScale << 1)) r.fail();
    if (bits & kCalls) {
      const std::uint64_t n = r.varint();
      // The encoder sets the bit only when there are calls, so a count of zero marks a bad record.
      if (n == 0 || n > kMaxCalls) r.fail();
      for (std::uint64_t i = 0; i < n && !r.failed(); ++i) st.calls.push_back(get_call(r));
    }
    if (bits & kPlacement) {
      float f[7];
      for (float& v : f) v = finite_f32(r);
      st.placement = ReplayPlacement{{f[0], f[1], f[2]}, {f[3], f[4], f[5], f[6]}};
    }
    if (bits & kControls) {
      controls = get_controls(r, controls);
      // Each step gets the complete controls, not just the fields that changed, so a player can
      // apply it without the steps before it.
      st.controls = controls;
    }
    if (bits & kFrameLength) {
      const std::uint64_t len = r.varint();
      if (len == 0 || len > static_cast<std::uint64_t>(kTicksPerSecond)) r.fail();
      st.frame_length = static_cast<Ticks>(len);
      // Kept for the next run of lengths, whose first entry is a change from this value.
      frame_length = static_cast<std::int64_t>(len);
    }
    if (bits & kCovered) st.covered = flag(r);
    if (bits & kTimeScale) {
      const float scale = finite_f32(r);
      if (scale < 0.0f || scale > 100.0f) r.fail();
      st.time_scale = scale;
    }
    out.steps.push_back(std::move(st));
  }
  // The end record must also be the last thing in the payload; bytes left over after it count as
  // damage even though the checksum matched.
  if (r.failed() || !ended || !r.at_end()) {
    error = "its records do not make sense (damaged, or written by a faulty build)";
    out = Replay{};
    return ReplayRead::kUnreadable;
  }
  return ReplayRead::kOk;
}

}  // namespace lp
