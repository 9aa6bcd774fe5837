// A screen that shows the second front end's cash ("TotalCash") and can read
// it again. The ad manager refreshes every one in the loaded scenes, shown or
// hidden, after a rewarded video has paid cash; the gun showcase is one.
#pragma once

class CashDisplay {
  public:
    virtual ~CashDisplay() = default;
    /// Shows "TotalCash" (default 200) as it is in the store now.
    virtual void UpdateCash() = 0;
};
