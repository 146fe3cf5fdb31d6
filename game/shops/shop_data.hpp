#pragma once
// The base of the records a shop trades by; the exchange shops' trades derive from it.
namespace Shop {

struct Data {};

}  // namespace Shop
