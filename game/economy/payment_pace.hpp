#pragma once
// The pace at which a build site takes payment while the hero stands in it: time gathers sped up
// by the rate, a step is due once it passes the interval (strictly), and each step starts the
// count again and speeds the rate up by an eightieth.

// Adds this frame's time; true when a payment step is due, with the count and rate moved on.
inline bool PaymentStepDue(float& countTime, float interval, float& rate, float deltaTime) {
  countTime += deltaTime * rate;
  if (!(countTime > interval)) return false;
  countTime = 0.0f;
  rate += rate / 80.0f;
  return true;
}
