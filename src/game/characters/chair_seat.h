#pragma once
// Places a customer can be sent to.
#include "engine/core/component.h"
#include "engine/core/object.h"

class CustomerSeat : public eng::Component {
 public:
  virtual bool HasCustomer() const { return m_customer.get() != nullptr; }
  eng::Ref<eng::GameObject> m_customer;
};

class ChairSeat : public CustomerSeat {};
