#pragma once

#include <memory>
#include <vector>

namespace kit {
class Form;
}  // namespace kit

class DesktopPolicy;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;

/// Every screen of the program, created once in start-up order and destroyed at exit, in
/// the reverse order. Handlers reach a screen through its Form accessor. The set owns the
/// window policy its screens report to (desktop_policy.h); the application object must exist
/// while the set lives.
class ScreenSet {
public:
    ScreenSet();
    ~ScreenSet();
    ScreenSet(const ScreenSet&) = delete;
    ScreenSet& operator=(const ScreenSet&) = delete;

    TForm1& Form1() { return *form1_; }
    TForm2& Form2() { return *form2_; }
    TForm3& Form3() { return *form3_; }
    TForm4& Form4() { return *form4_; }
    TForm8& Form8() { return *form8_; }
    TForm9& Form9() { return *form9_; }
    TForm10& Form10() { return *form10_; }
    TForm11& Form11() { return *form11_; }
    TForm12& Form12() { return *form12_; }
    TForm13& Form13() { return *form13_; }

    /// All screens in the order they were created.
    std::vector<kit::Form*> forms();

    /// Keys typed and clicks made so far have not all reached their screens and done what
    /// they do yet.
    bool inputPending() const;

private:
    std::unique_ptr<DesktopPolicy> policy_;  // outlives the screens, which report to it
    // Each screen is a window of its own, with no Qt parent: showing the main screen then
    // prepares only the main screen, and each other screen when it first opens.
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm8> form8_;
    std::unique_ptr<TForm9> form9_;
    std::unique_ptr<TForm10> form10_;
    std::unique_ptr<TForm11> form11_;
    std::unique_ptr<TForm12> form12_;
    std::unique_ptr<TForm13> form13_;
};
