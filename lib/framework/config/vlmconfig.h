#pragma once
// A configuration kept in a file beside the program: read once by Load,
// written back on request by Save. Save answers false until a Load ran, so
// defaults that were never read cannot overwrite what the file holds.

class TVLMConfig {
public:
    virtual ~TVLMConfig() = default;

    virtual bool Load() = 0;
    virtual bool Save() = 0;
    bool IsLoaded() const { return m_loaded; }

protected:
    TVLMConfig() = default;
    TVLMConfig(const TVLMConfig &) = default;
    TVLMConfig &operator=(const TVLMConfig &) = default;
    void SetLoaded(bool loaded) { m_loaded = loaded; }

private:
    bool m_loaded = false;
};
