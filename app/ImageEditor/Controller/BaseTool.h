// The base of the editor's tools: whether the tool is in use.
#pragma once

class BaseTool {
 public:
  virtual ~BaseTool() = default;

  virtual void setActive(bool active) { _active = active; }
  bool isActive() const { return _active; }

  virtual void toolDidSelected() {}
  virtual void invalid() {}
  virtual void resume() {}

 private:
  bool _active = false;
};
