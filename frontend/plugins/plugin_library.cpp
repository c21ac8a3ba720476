#include "frontend/plugins/plugin_library.h"

#include <dlfcn.h>

#include <filesystem>

#ifndef DESK_PLUGINS_FROM_BIN
#define DESK_PLUGINS_FROM_BIN "../libexec/mtmstat"
#endif

namespace frontend {

namespace {

// The running program's directory ("." when the kernel cannot say).
std::filesystem::path program_directory() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(".") : exe.parent_path();
}

// The loader's reason for the last failure, without the file's name it may begin with.
std::string last_loader_error(const std::string& path) {
  const char* error = ::dlerror();
  std::string reason = error != nullptr ? error : "unknown reason";
  if (reason.starts_with(path + ": ")) reason.erase(0, path.size() + 2);
  return reason;
}

}  // namespace

std::string plugin_path(std::string_view name) {
  return (program_directory() / DESK_PLUGINS_FROM_BIN / (std::string(name) + ".so"))
      .lexically_normal()
      .string();
}

const PluginStamp& load_plugin(std::string_view name, const char* entry, size_t table_size) {
  const std::string path = plugin_path(name);
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw PluginError("cannot load " + path + ": " + last_loader_error(path));
  const auto entry_function = reinterpret_cast<PluginEntry>(::dlsym(handle, entry));
  const PluginStamp* stamp = entry_function != nullptr ? entry_function() : nullptr;
  // The handle stays open for the whole run, even when the plugin is refused: the libraries
  // under it may hold state from their constructors that unloading would leave behind.
  if (stamp == nullptr) throw PluginError(path + ": no entry " + entry + ": " + last_loader_error(path));
  if (stamp->build != kPluginBuild || stamp->table_size != table_size) {
    throw PluginError(path + ": of build " + std::string(stamp->build) + ", not of this program's " +
                      std::string(kPluginBuild));
  }
  return *stamp;
}

}  // namespace frontend
